# bench_skin_compiler: building a skin of the embedded skin's shape from its folder, per filter.
vo_bench(bench_skin_compiler ${CMAKE_CURRENT_SOURCE_DIR}/tools/skin_compiler_bench.cpp
         DEPS vo_skin_compiler)
