# The text files of a skin folder as the skin compiler reads them (objects.txt, tables.txt,
# images.txt).
vo_fuzz(skin_folder_text ${CMAKE_CURRENT_SOURCE_DIR}/skin_folder_text.cpp DEPS vo_skin_compiler)
