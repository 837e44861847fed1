# Windowing core: repainting a window with children, and the CPU an idle message loop uses.
vo_bench(bench_platform_window ${CMAKE_CURRENT_LIST_DIR}/platform/window_bench.cpp
         DEPS vo_win vo_win_automation)
