#bench_gdi : transfers, lines and presents of the software GDI at the plot's size.
add_executable(bench_gdi ${CMAKE_CURRENT_LIST_DIR} / gdi_bench.cpp)
    target_link_libraries(bench_gdi PRIVATE vertlan_gdi benchmark::benchmark)
