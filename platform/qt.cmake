# The dialog services over Qt 6 Widgets (vertlan_qt), the startup main() (vertlan_qt_main) and
# the resource compiler with vertlan_add_resources().
include(${CMAKE_CURRENT_LIST_DIR}/rc/rc.cmake)

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

add_library(vertlan_qt STATIC
    ${CMAKE_CURRENT_LIST_DIR}/qt_clipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_control_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_dialog_calls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_dialog_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_handles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_list_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_message_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_modal_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_plot_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_save_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_text_area.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_timers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_tooltips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_window_calls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_window_host.cpp)
target_include_directories(vertlan_qt PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_qt PUBLIC vertlan_gdi vertlan_resources
                      PRIVATE Qt6::Widgets Qt6::Gui Qt6::Core xcb)

# What tests and benchmarks add: dialogs without the modal loop, driven through the real widgets.
add_library(vertlan_qt_test_seams STATIC
    ${CMAKE_CURRENT_LIST_DIR}/test_seams_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_seams_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_seams_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_seams_read.cpp)
target_link_libraries(vertlan_qt_test_seams PUBLIC vertlan_qt PRIVATE Qt6::Widgets Qt6::Test)

add_library(vertlan_qt_main STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_main.cpp)
target_include_directories(vertlan_qt_main PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_qt_main PUBLIC vertlan_qt PRIVATE Qt6::Widgets vertlan_version)
