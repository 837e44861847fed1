# app_startup_x11: the real utility's start-up on a private Xvfb, from process start to the first
# frame on the screen (a measuring program, never run by CTest).
if(TARGET m640-upgrade AND TARGET PkgConfig::X11)
    add_executable(app_startup_x11 ${CMAKE_CURRENT_SOURCE_DIR}/x11/app_startup.cpp
                   ${PROJECT_SOURCE_DIR}/tests/x11/app/child_process.cpp
                   ${PROJECT_SOURCE_DIR}/tests/x11/app/screen_capture.cpp
                   ${PROJECT_SOURCE_DIR}/tests/x11/xvfb_server.cpp)
    target_link_libraries(app_startup_x11 PRIVATE vo_options vo_make_image PNG::PNG PkgConfig::X11)
    target_compile_definitions(app_startup_x11 PRIVATE
                               VO_M640_UPGRADE="$<TARGET_FILE:m640-upgrade>")
    add_dependencies(app_startup_x11 m640-upgrade)
endif()
