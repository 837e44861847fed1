# The display's resource database and VO_SCALE come from outside the process.
if(TARGET PkgConfig::X11)
    vo_fuzz(screen_density ${CMAKE_CURRENT_LIST_DIR}/screen_density.cpp DEPS vo_backend)
endif()
