# Readers of the toolkit's graphics: BMP files, icon files and stored image lists.
vo_fuzz(vcl_bitmap_stream ${CMAKE_CURRENT_SOURCE_DIR}/vcl_bitmap_stream.cpp DEPS vo_vcl)
vo_fuzz(vcl_icon_stream ${CMAKE_CURRENT_SOURCE_DIR}/vcl_icon_stream.cpp DEPS vo_vcl)
vo_fuzz(vcl_imagelist_stream ${CMAKE_CURRENT_SOURCE_DIR}/vcl_imagelist_stream.cpp DEPS vo_vcl)
