# Dialog service tests: the resource compiler, the dialog under the offscreen Qt platform,
# and the demo program end to end under Xvfb.
set(DEMO_DIR ${CMAKE_CURRENT_LIST_DIR}/demo)

add_executable(dialog_resource_tests ${CMAKE_CURRENT_LIST_DIR}/qt_resource_script_tests.cpp)
target_link_libraries(dialog_resource_tests PRIVATE vertlan_rc_compiler GTest::gtest_main)
target_compile_definitions(dialog_resource_tests PRIVATE DEMO_RC="${DEMO_DIR}/demo.rc")
vertlan_discover_tests(dialog_resource_tests)

add_library(vertlan_demo_dialog STATIC ${DEMO_DIR}/demo_dialog.cpp)
target_include_directories(vertlan_demo_dialog PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vertlan_demo_dialog PUBLIC vertlan_gdi)

add_executable(vertlan-demo ${DEMO_DIR}/demo_main.cpp)
target_link_libraries(vertlan-demo PRIVATE vertlan_demo_dialog vertlan_qt_main vertlan_qt)
vertlan_add_resources(vertlan-demo ${DEMO_DIR}/demo.rc)

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(dialog_qt_tests
    ${CMAKE_CURRENT_LIST_DIR}/qt_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_dialog_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_input_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_menu_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_owned_dialog_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_text_tests.cpp)
target_link_libraries(dialog_qt_tests PRIVATE vertlan_demo_dialog vertlan_qt_test_seams GTest::gtest
                      Qt6::Widgets Qt6::Test)
vertlan_add_resources(dialog_qt_tests ${DEMO_DIR}/demo.rc)
vertlan_discover_tests(dialog_qt_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

find_package(X11)
if(X11_FOUND)
    add_executable(dialog_end_to_end_tests ${CMAKE_CURRENT_LIST_DIR}/qt_end_to_end_tests.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/qt_end_to_end_x11.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/qt_xvfb_session.cpp)
    target_include_directories(dialog_end_to_end_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(dialog_end_to_end_tests PRIVATE X11::X11 Qt6::Gui GTest::gtest_main)
    target_compile_definitions(dialog_end_to_end_tests PRIVATE
        DEMO_PROGRAM="$<TARGET_FILE:vertlan-demo>" SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
        LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/qt_lsan_suppressions.txt")
    add_dependencies(dialog_end_to_end_tests vertlan-demo)
    # Real input and screenshots want a quiet machine: these run alone.
    vertlan_discover_tests(dialog_end_to_end_tests PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)

    add_executable(dialog_present_tests ${CMAKE_CURRENT_LIST_DIR}/qt_present_tests.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/qt_end_to_end_x11.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/qt_xvfb_session.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/qt_xvfb_test_main.cpp)
    target_link_libraries(dialog_present_tests PRIVATE vertlan_qt_test_seams X11::X11 Qt6::Widgets Qt6::Test
                          GTest::gtest)
    vertlan_add_resources(dialog_present_tests ${DEMO_DIR}/demo.rc)
    # Discovery runs the program, which would start a server just to list one test.
    gtest_add_tests(TARGET dialog_present_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt_present_tests.cpp)
    set_tests_properties(DialogPresent.IsOnTheXServerWhenBitBltReturnsWithoutDispatching PROPERTIES RUN_SERIAL TRUE
                         ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/qt_lsan_suppressions.txt")
endif()

add_test(NAME DialogResourceCompiler.BrokenScriptFailsTheBuild
         COMMAND ${CMAKE_COMMAND} -DRC=$<TARGET_FILE:vertlan-rc> -DSCRIPT=${DEMO_DIR}/broken.rc
                 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/broken_resources.cpp
                 -P ${CMAKE_CURRENT_LIST_DIR}/qt_rc_failure_check.cmake)
