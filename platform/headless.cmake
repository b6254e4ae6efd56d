# An in-memory window host and console message boxes for tools and tests.
add_library(vertlan_headless STATIC
    ${CMAKE_CURRENT_LIST_DIR}/headless_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless_message_box.cpp)
target_include_directories(vertlan_headless PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_headless PUBLIC vertlan_gdi)

# Picture files, written whole or not at all, in plain C++: PNG through stb_image_write
# (libstb-dev), found in its own folder so that a cross build sees no other host header.
find_path(VERTLAN_STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(WIN32)
    set(VERTLAN_FILE_REPLACEMENT ${CMAKE_CURRENT_LIST_DIR}/file_replacement_win32.cpp)
else()
    set(VERTLAN_FILE_REPLACEMENT ${CMAKE_CURRENT_LIST_DIR}/file_replacement_posix.cpp)
endif()
add_library(vertlan_image_file STATIC
    ${VERTLAN_FILE_REPLACEMENT}
    ${CMAKE_CURRENT_LIST_DIR}/file_path.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_rgb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_file_ppm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_file_png.cpp)
target_include_directories(vertlan_image_file PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(vertlan_image_file SYSTEM PRIVATE ${VERTLAN_STB_INCLUDE_DIR})
