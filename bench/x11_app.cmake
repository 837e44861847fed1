# app_startup_x11: the real utility's start-up on a private Xvfb, from process start to the first
# frame on the screen (a measuring program, never run by CTest).
if(TARGET PkgConfig::X11)
    add_executable(app_startup_x11 ${CMAKE_CURRENT_SOURCE_DIR}/x11/app_startup.cpp)
    target_link_libraries(app_startup_x11 PRIVATE vo_options vo_test_support_x11 vo_make_image)
    target_compile_definitions(app_startup_x11 PRIVATE VO_M640_UPGRADE="$<TARGET_FILE:m640-upgrade>")
    add_dependencies(app_startup_x11 m640-upgrade)
endif()
