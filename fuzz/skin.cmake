# Skin files through every filter, inflation included, and single stored skin objects.
vo_fuzz(skin_reader ${CMAKE_CURRENT_SOURCE_DIR}/skin_reader.cpp DEPS vo_rv3)
vo_fuzz(skin_object ${CMAKE_CURRENT_SOURCE_DIR}/skin_object.cpp DEPS vo_rv3)
