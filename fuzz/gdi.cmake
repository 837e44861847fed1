# Region data read back into regions.
vo_fuzz(gdi_region_data ${CMAKE_CURRENT_SOURCE_DIR}/gdi_region_data.cpp DEPS vo_win)
