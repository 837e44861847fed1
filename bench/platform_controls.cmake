# Built-in controls: a message pane rewritten whole on every appended line, as the upgrade log is.
vo_bench(bench_platform_controls ${CMAKE_CURRENT_LIST_DIR}/platform/controls_bench.cpp
         DEPS vo_win vo_win_automation)
