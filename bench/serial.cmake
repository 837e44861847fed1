# Serial link: the round trip of one byte through a pseudo-terminal pair, and the loader double's
# paced throughput against the line rate of 115200 baud 8N1.
vo_bench(serial_bench ${CMAKE_CURRENT_LIST_DIR}/serial/serial_bench.cpp
         DEPS vo_win vo_loader_double vo_test_support_serial)
# Opening a port, with the look in /proc for another program that holds it.
vo_bench(port_open_bench ${CMAKE_CURRENT_LIST_DIR}/serial/port_open_bench.cpp
         DEPS vo_win vo_test_support_serial)
