# bench_bitmap: the bitmap kernels against pixman, which is only a benchmark dependency.
pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
if(PIXMAN_FOUND)
    vo_bench(bench_bitmap ${CMAKE_CURRENT_SOURCE_DIR}/bitmap/bitmap_bench.cpp
             DEPS vo_bitmap PkgConfig::PIXMAN)
else()
    message(STATUS "pixman-1 not found: bench_bitmap is not built")
endif()
