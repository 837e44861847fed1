# Readers of stored descriptions: the binary form with its component reader, and the text form.
vo_fuzz(vcl_binary_reader ${CMAKE_CURRENT_SOURCE_DIR}/vcl_binary_reader.cpp DEPS vo_vcl)
vo_fuzz(vcl_text_parser ${CMAKE_CURRENT_SOURCE_DIR}/vcl_text_parser.cpp DEPS vo_vcl)
