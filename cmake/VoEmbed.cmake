# Embedding files in programs at build time: dfm-convert writes a C++ array that registers itself
# as a named resource, which vcl::TResourceStream(NAME) opens. The input may be the output of a
# custom command of the same folder.
function(vo_embed target name input option what)
    get_filename_component(path ${input} ABSOLUTE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
    set(out ${out_dir}/${target}_${name}.cpp)
    file(MAKE_DIRECTORY ${out_dir})
    add_custom_command(OUTPUT ${out}
                       COMMAND dfm-convert ${option} ${name} ${path} ${out}
                       DEPENDS dfm-convert ${path}
                       COMMENT "Embedding ${what} ${name} from ${input}"
                       VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()

# vo_embed_description(TARGET NAME TEXT_FILE): a stored description, converted from its text form
# to the binary form, as the resource NAME.
function(vo_embed_description target name text_file)
    vo_embed(${target} ${name} ${text_file} --embed description)
endfunction()

# vo_embed_resource(TARGET NAME FILE): FILE's bytes as the resource NAME.
function(vo_embed_resource target name file)
    vo_embed(${target} ${name} ${file} --embed-file resource)
endfunction()
