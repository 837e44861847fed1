# bench_platform_gdi: text layout and drawing, region arithmetic.
vo_bench(bench_platform_gdi ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi_text_bench.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi_region_bench.cpp DEPS vo_win)
