# Serial link: the round trip of one byte through a pseudo-terminal pair, and the loader double's
# paced throughput against the line rate of 115200 baud 8N1.
vo_bench(serial_bench ${CMAKE_CURRENT_LIST_DIR}/serial/serial_bench.cpp
         ${PROJECT_SOURCE_DIR}/tests/serial/scripted_host.cpp
         DEPS vo_win vo_loader_double)
