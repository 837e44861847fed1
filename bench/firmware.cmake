# Firmware transfer: the host's transfer stage against the loader double at the line rate.
vo_bench(firmware_bench ${CMAKE_CURRENT_LIST_DIR}/firmware/transfer_bench.cpp
         DEPS vo_firmware vo_vcl_testing vo_loader_double)
