# The flags Debian builds its packages with, from dpkg-buildflags, for the product's targets (tests,
# benchmarks and fuzz replays clear them in their folders):
# fortified functions, the stack protector, format checks, and a read-only relocation table bound
# at start. Stack clash and control-flow protection, which dpkg-buildflags adds from Debian 13 on
# and hardening-check asks for already, are added where the compiler has them.
# Left to the build type: the optimisation level and debug information (they would come after the
# build type's and override them). Left out: the path mappings that make builds reproducible,
# which name this folder, so that no other checkout could share the compiler cache.
find_program(VO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(vo_debian_flags variable output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                ${VO_DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9sgz]?|g[0-9]?)$")
    set(${output} ${flags} PARENT_SCOPE)
endfunction()

vo_debian_flags(CPPFLAGS vo_cppflags)
vo_debian_flags(CFLAGS vo_cflags)
vo_debian_flags(CXXFLAGS vo_cxxflags)
vo_debian_flags(LDFLAGS vo_ldflags)
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VO_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT flag IN_LIST vo_cxxflags)
        list(APPEND vo_cflags ${flag})
        list(APPEND vo_cxxflags ${flag})
    endif()
endforeach()
add_compile_options("$<$<COMPILE_LANGUAGE:C>:${vo_cppflags};${vo_cflags}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${vo_cppflags};${vo_cxxflags}>")
add_link_options(${vo_ldflags})
message(STATUS "Debian build flags: ${vo_cppflags} ${vo_cxxflags} ${vo_ldflags}")
