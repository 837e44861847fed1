# The bitmap stream reader and the module resource reader.
vo_fuzz(bitmap_stream ${CMAKE_CURRENT_SOURCE_DIR}/bitmap_stream.cpp DEPS vo_bitmap)
vo_fuzz(bitmap_resource ${CMAKE_CURRENT_SOURCE_DIR}/bitmap_resource.cpp DEPS vo_bitmap)
