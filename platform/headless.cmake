# An in-memory window host and console message boxes for tools and tests, and picture files.
# Plain C++ apart from the PNG writer, which needs Qt and exists only where Qt does.
add_library(vertlan_headless STATIC
    ${CMAKE_CURRENT_LIST_DIR}/headless_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless_message_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_file_ppm.cpp)
target_include_directories(vertlan_headless PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_headless PUBLIC vertlan_gdi)

if(VERTLAN_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Gui)
    add_library(vertlan_image_file STATIC ${CMAKE_CURRENT_LIST_DIR}/image_file_png.cpp)
    target_include_directories(vertlan_image_file PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(vertlan_image_file PRIVATE Qt6::Gui)
endif()
