# vertlan-rc, the resource compiler, and the registry the compiled resources join at start-up.
# Plain C++: it runs on the build machine.
add_library(vertlan_rc_compiler STATIC
    ${CMAKE_CURRENT_LIST_DIR}/rc_lexer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rc_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rc_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rc_codegen.cpp)
target_include_directories(vertlan_rc_compiler PUBLIC ${PROJECT_SOURCE_DIR})

add_executable(vertlan-rc ${CMAKE_CURRENT_LIST_DIR}/rc_main.cpp)
target_link_libraries(vertlan-rc PRIVATE vertlan_rc_compiler)

add_library(vertlan_resources STATIC ${CMAKE_CURRENT_LIST_DIR}/resource_registry.cpp)
target_include_directories(vertlan_resources PUBLIC ${PROJECT_SOURCE_DIR})

# Compiles <rc-file> (and whatever it includes) at build time into <target>: the program then
# finds its dialog templates by number. A script with an error fails the build, naming the
# file and the line.
function(vertlan_add_resources target rc_file)
    get_filename_component(script "${rc_file}" ABSOLUTE)
    get_filename_component(name "${script}" NAME_WE)
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_resources.cpp")
    add_custom_command(
        OUTPUT "${generated}"
        COMMAND vertlan-rc "${script}" "${generated}" "${generated}.d"
        DEPENDS vertlan-rc "${script}"
        DEPFILE "${generated}.d"
        COMMENT "Compiling resource script ${rc_file}"
        VERBATIM)
    get_target_property(type ${target} TYPE)
    # A static library would drop the registering object unless something refers to it, so
    # the programs that link such a library compile the source themselves.
    if(type STREQUAL "STATIC_LIBRARY")
        target_sources(${target} INTERFACE "${generated}")
    else()
        target_sources(${target} PRIVATE "${generated}")
    endif()
    target_link_libraries(${target} PUBLIC vertlan_resources)
endfunction()
