# Tests of the software GDI, with a fake window host for window DCs.
add_executable(gdi_tests
    ${CMAKE_CURRENT_LIST_DIR}/gdi_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_rectangle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_bitblt_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_dib_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_window_dc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_bad_handles_test.cpp)
target_link_libraries(gdi_tests PRIVATE vertlan_gdi GTest::gtest_main)
target_include_directories(gdi_tests PRIVATE ${PROJECT_SOURCE_DIR})
vertlan_discover_tests(gdi_tests)
