# The station's command line, and device paths of any bytes in its JSON lines.
vo_fuzz(station_arguments_fuzz ${CMAKE_CURRENT_LIST_DIR}/station_arguments_fuzz.cpp
        DEPS vo_station)
