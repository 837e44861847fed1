# Settings for the project's own targets: strict warnings and, when asked, sanitizers.
add_library(vo_options INTERFACE)
target_compile_options(vo_options INTERFACE -Wall -Wextra -Werror)
# GCC 12 at -O2 and above reports overlapping copies inside std::string for plain concatenations
# such as "x" + std::string (GCC bug 105651, fixed in 13): its -Wrestrict is noise there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vo_options INTERFACE -Wno-restrict)
endif()
target_include_directories(vo_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VO_SANITIZE)
    target_compile_options(vo_options INTERFACE -fsanitize=address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(vo_options INTERFACE -fsanitize=address,undefined)
endif()
if(VO_FUZZ)
    # Coverage feedback from every library the fuzz targets link, not only from the targets.
    target_compile_options(vo_options INTERFACE -fsanitize=fuzzer-no-link)
    target_link_options(vo_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# vo_library(NAME DIRS dir... [DEPS ...]): a static library of every .cpp in the named folders
# (each folder by itself, not recursive). A folder that does not exist or a library without
# sources is a configuration error, so that a misspelt name cannot silently drop a layer.
function(vo_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        get_filename_component(path ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT IS_DIRECTORY ${path})
            message(FATAL_ERROR "${name}: folder ${path} does not exist")
        endif()
        file(GLOB dir_sources CONFIGURE_DEPENDS ${path}/*.cpp)
        list(APPEND sources ${dir_sources})
    endforeach()
    if(NOT sources)
        message(FATAL_ERROR "${name}: no sources in ${ARG_DIRS}")
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vo_options ${ARG_DEPS})
endfunction()

# vo_test(NAME LABEL [DEPS ...]): one GoogleTest executable of every .cpp in the calling folder,
# registered with CTest under the layer's label. Tests draw on the in-memory screen (VO_HEADLESS),
# except the x11 ones, which bring their own display.
function(vo_test name label)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        message(FATAL_ERROR "${name}: no test sources in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vo_options ${ARG_DEPS} GTest::gtest GTest::gmock
                          GTest::gtest_main)
    set(environment)
    if(NOT label STREQUAL "x11")
        set(environment ENVIRONMENT VO_HEADLESS=1)
    endif()
    gtest_discover_tests(${name} PROPERTIES LABELS ${label} ${environment} DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

include(GoogleTest)

# vo_fuzz(NAME SOURCE [DEPS ...]): a libFuzzer target when VO_FUZZ is on; otherwise the same
# entry point linked to a replay driver and run by CTest over fuzz/corpus/NAME.
function(vo_fuzz name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    if(VO_FUZZ)
        add_executable(${name} ${source})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
        add_test(NAME ${name}_corpus
                 COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
        # Readers of stored descriptions create controls, and so windows.
        set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz ENVIRONMENT VO_HEADLESS=1)
    endif()
    target_link_libraries(${name} PRIVATE vo_options ${ARG_DEPS})
endfunction()

# vo_bench(NAME SOURCES... DEPS ...): a Google Benchmark executable (never run by CTest).
function(vo_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE vo_options ${ARG_DEPS} benchmark::benchmark
                          benchmark::benchmark_main)
endfunction()
