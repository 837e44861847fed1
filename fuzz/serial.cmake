# The loader double reads whatever a host sends it.
vo_fuzz(loader_session_fuzz ${CMAKE_CURRENT_LIST_DIR}/serial/loader_session_fuzz.cpp
        DEPS vo_loader_double)
