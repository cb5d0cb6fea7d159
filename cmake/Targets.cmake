# The kinds of target that the project is made of.

# Sources that a build step writes hang on this target, so that the linter can ask for them alone.
add_custom_target(generated_sources)

# Compiles the text files under resources/ into `layer`. resources/a/b is then read as "builtin:<layer>/a/b".
function(tq_embed_resources layer)
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/resources)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*)
    if(NOT files)
        return()
    endif()

    set(code "#include \"engine/assets/Resources.h\"\n\nstatic const Engine::EmbeddedFile k_Files[] = {\n")
    foreach(file IN LISTS files)
        file(READ ${root}/${file} text)
        string(APPEND code "{\"${layer}/${file}\", R\"resource(${text})resource\"},\n")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/${file})
    endforeach()

    set(source ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedFiles.cpp)
    file(WRITE ${source}.new "${code}};\n")
    file(COPY_FILE ${source}.new ${source} ONLY_IF_DIFFERENT)
    target_sources(${layer} PRIVATE ${source})
endfunction()

# tq_add_layer(name [library...]): every source below the current folder, as one layer of tqgame.
function(tq_add_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE tq_common ${ARGN})
    target_precompile_headers(${name} PRIVATE ${TQ_PRECOMPILED_HEADERS})
    tq_embed_resources(${name})
    target_link_libraries(tqgame PRIVATE ${name})
endfunction()

# tq_add_messages(name file.proto...): a library of generated message classes. a/b.proto is included as "a/b.pb.h".
function(tq_add_messages name)
    find_package(Protobuf REQUIRED)
    set(outputs)
    foreach(file IN LISTS ARGN)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
        string(REGEX REPLACE "proto$" "pb" stem ${PROJECT_BINARY_DIR}/generated/${relative})
        add_custom_command(OUTPUT ${stem}.cc ${stem}.h
            COMMAND protobuf::protoc --cpp_out=${PROJECT_BINARY_DIR}/generated ${relative}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DEPENDS ${file})
        list(APPEND outputs ${stem}.cc)
    endforeach()
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)

    add_custom_target(${name}_sources DEPENDS ${outputs})
    add_dependencies(generated_sources ${name}_sources)
    add_library(${name} STATIC ${outputs})
    add_dependencies(${name} ${name}_sources)
    target_link_libraries(${name} PUBLIC tq_common protobuf::libprotobuf)
endfunction()
