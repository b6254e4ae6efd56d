# On Windows the program itself draws with the system's GDI and runs the system's dialogs,
# reached through win32.h; our edge turns its code page 1251 text calls into the UTF-16 W calls.
add_library(vertlan_win32 STATIC
    ${CMAKE_CURRENT_LIST_DIR}/win32_box_owner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_dialog_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_windows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_message_box.cpp)
target_include_directories(vertlan_win32 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_win32 PUBLIC user32 gdi32 comctl32 comdlg32 PRIVATE vertlan_text_codec)

enable_language(RC)

# A Windows GUI program (WinMain, no console) made of its SOURCES and of the sources of the
# RECOMPILE libraries, compiled once more against the real API: those libraries themselves are
# built over the software GDI here, for the plot tool and the tests. LINK names what they use.
function(vertlan_add_win32_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;RECOMPILE;LINK")
    set(sources ${arg_SOURCES})
    foreach(library ${arg_RECOMPILE})
        get_target_property(folder ${library} SOURCE_DIR)
        get_target_property(files ${library} SOURCES)
        foreach(file ${files})
            cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${folder}")
            list(APPEND sources "${file}")
        endforeach()
    endforeach()
    add_executable(${target} WIN32 ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${arg_LINK} vertlan_win32)
endfunction()

# Compiles <rc-file> with the platform's resource compiler into <target>. The script includes
# only its own headers, so the style and language names come from the SDK's resource header.
function(vertlan_add_resources target rc_file)
    get_filename_component(script "${rc_file}" ABSOLUTE)
    get_filename_component(folder "${script}" DIRECTORY)
    target_sources(${target} PRIVATE "${script}")
    set_property(SOURCE "${script}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                 "-I${folder}" "--preprocessor-arg=-include" "--preprocessor-arg=winresrc.h")
endfunction()
