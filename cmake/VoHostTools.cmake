# The programs a cross build runs at build time, taken from a native build of the same tree
# (VO_HOST_BIN, its bin folder; scripts/build-windows makes it). They are imported under the
# names the native build gives them, so the custom commands read the same in both builds.
set(VO_HOST_BIN "" CACHE PATH "bin folder of a native build that holds the build-time tools")
if(NOT IS_DIRECTORY "${VO_HOST_BIN}")
    message(FATAL_ERROR "VO_HOST_BIN must name the bin folder of a native build")
endif()
foreach(tool dfm-convert theme-embed skin-compiler aqua-art m640-icon-art)
    if(NOT EXISTS ${VO_HOST_BIN}/${tool})
        message(FATAL_ERROR "${VO_HOST_BIN}/${tool} is missing: build it natively first")
    endif()
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${VO_HOST_BIN}/${tool})
endforeach()
