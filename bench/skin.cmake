# bench_skin: loading a maximum-filter skin against the bare inflation of its payload.
vo_bench(bench_skin ${CMAKE_CURRENT_SOURCE_DIR}/skin/load_bench.cpp DEPS vo_rv3 ZLIB::ZLIB)

# bench_skin_theme: a window frame and a push button drawn through the skin-file theme with the
# built "Aqua" skin.
vo_bench(bench_skin_theme ${CMAKE_CURRENT_SOURCE_DIR}/skin/theme_bench.cpp DEPS vo_rv3)
add_dependencies(bench_skin_theme aqua_skin)
target_compile_definitions(bench_skin_theme PRIVATE VO_AQUA_SKIN="${VO_AQUA_SKIN}")

# bench_skin_scale: the skin's share of start-up at 96, 144 and 192 dpi, and the size of the skin
# file each loads.
vo_bench(bench_skin_scale ${CMAKE_CURRENT_SOURCE_DIR}/skin/scale_bench.cpp DEPS vo_rv3)
add_dependencies(bench_skin_scale aqua_skin)
target_compile_definitions(bench_skin_scale PRIVATE VO_AQUA_SKIN="${VO_AQUA_SKIN}"
                                                    VO_AQUA_SKIN_2X="${VO_AQUA_SKIN_2X}")
