# vo_embed_description(TARGET NAME TEXT_FILE): converts a stored description from its text form to
# the binary form at build time and links it into TARGET as the embedded resource NAME, which
# vcl::TResourceStream(NAME) opens.
function(vo_embed_description target name text_file)
    get_filename_component(text_path ${text_file} ABSOLUTE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
    set(out ${out_dir}/${target}_${name}.cpp)
    file(MAKE_DIRECTORY ${out_dir})
    add_custom_command(OUTPUT ${out}
                       COMMAND dfm-convert --embed ${name} ${text_path} ${out}
                       DEPENDS dfm-convert ${text_path}
                       COMMENT "Embedding description ${name} from ${text_file}"
                       VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()

# vo_embed_resource(TARGET NAME FILE): links FILE's bytes into TARGET as the embedded resource
# NAME; FILE may be the output of a custom command of the same folder.
function(vo_embed_resource target name file)
    get_filename_component(path ${file} ABSOLUTE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
    set(out ${out_dir}/${target}_${name}.cpp)
    file(MAKE_DIRECTORY ${out_dir})
    add_custom_command(OUTPUT ${out}
                       COMMAND dfm-convert --embed-file ${name} ${path} ${out}
                       DEPENDS dfm-convert ${path}
                       COMMENT "Embedding resource ${name} from ${file}"
                       VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
