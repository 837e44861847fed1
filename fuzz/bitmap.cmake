# The bitmap stream reader.
vo_fuzz(bitmap_stream ${CMAKE_CURRENT_SOURCE_DIR}/bitmap_stream.cpp DEPS vo_bitmap)
