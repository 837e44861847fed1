# bench_x11: start-up to the first visible frame and presenting speed, on a private Xvfb.
if(TARGET PkgConfig::X11)
    vo_bench(bench_x11 ${CMAKE_CURRENT_SOURCE_DIR}/x11/present_bench.cpp
             DEPS vo_backend vo_test_support_x11 PkgConfig::X11)
endif()
