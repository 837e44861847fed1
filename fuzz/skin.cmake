# Skin files through every filter, inflation included, and single stored skin objects.
vo_fuzz(skin_reader ${CMAKE_CURRENT_SOURCE_DIR}/skin_reader.cpp DEPS vo_rv3)
vo_fuzz(skin_object ${CMAKE_CURRENT_SOURCE_DIR}/skin_object.cpp DEPS vo_rv3)
# Stored themes offered to the skin-file theme, drawn with whatever object tree they hold.
vo_fuzz(skin_file_theme ${CMAKE_CURRENT_SOURCE_DIR}/skin_file_theme.cpp DEPS vo_rv3)
