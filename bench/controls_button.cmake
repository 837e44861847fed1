# bench_controls_button: a full repaint of the skinned push button in each buffering mode, with
# the built "Aqua" skin current and with no theme, beside the toolkit's plain push button of the
# same size.
vo_bench(bench_controls_button ${CMAKE_CURRENT_LIST_DIR}/controls/button_bench.cpp
         DEPS vo_controls vo_rv3 vo_vcl_testing)
add_dependencies(bench_controls_button aqua_skin)
target_compile_definitions(bench_controls_button PRIVATE VO_AQUA_SKIN="${VO_AQUA_SKIN}")
