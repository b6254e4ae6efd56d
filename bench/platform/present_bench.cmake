# Present benchmarks: synchronous presents to a real window (needs a display, e.g. Xvfb).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(X11)
add_executable(bench_present ${CMAKE_CURRENT_LIST_DIR}/present_bench.cpp)
target_link_libraries(bench_present PRIVATE vertlan_qt_test_seams vertlan_gdi benchmark::benchmark
                      Qt6::Widgets)
vertlan_add_resources(bench_present ${PROJECT_SOURCE_DIR}/tests/platform/demo/demo.rc)
if(X11_FOUND)
    # Reads the screen back through a second connection to see that a present arrived.
    target_compile_definitions(bench_present PRIVATE VERTLAN_BENCH_X11=1)
    target_link_libraries(bench_present PRIVATE X11::X11)
endif()
