# bench_controls_memo: a full repaint of the skinned memo holding the pane's 41 lines, with the
# built "Aqua" skin current, beside the plain toolkit memo of the same size.
vo_bench(bench_controls_memo ${CMAKE_CURRENT_SOURCE_DIR}/controls/memo_bench.cpp
         DEPS vo_controls vo_rv3 vo_vcl_testing vo_test_support_main_form vo_main_form)
add_dependencies(bench_controls_memo aqua_skin)
target_compile_definitions(bench_controls_memo PRIVATE VO_AQUA_SKIN="${VO_AQUA_SKIN}")
