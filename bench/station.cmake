# The flashing station: many phones at once against one, the loaders in processes of their own so
# that the host's processor time is the station's alone.
vo_bench(station_bench ${CMAKE_CURRENT_LIST_DIR}/station/station_bench.cpp
         DEPS vo_station vo_make_image vo_test_support_process)
add_dependencies(station_bench loader-double)
