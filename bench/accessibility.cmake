# bench_accessibility_events: the accessible side's cost per transfer block and per pane line,
# beside none; its start and the idle loop without a bus. bench/accessibility/run-event-cost
# runs it without a bus, on a private bus with nobody listening, and with a client listening to
# every event.
vo_bench(bench_accessibility_events ${CMAKE_CURRENT_SOURCE_DIR}/accessibility/event_cost_bench.cpp
         DEPS vo_accessibility vo_vcl_testing)
