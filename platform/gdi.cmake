# The software GDI: bitmaps, pens, memory and window DCs, lines, rectangles and block transfers,
# drawn in plain C++. Window DCs reach the windows through the window host (window_host.h).
add_library(vertlan_gdi STATIC
    ${CMAKE_CURRENT_LIST_DIR}/window_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_handles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_objects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_window_dc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_line_walk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_rectangle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_bitblt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_dib.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_readback.cpp)
target_include_directories(vertlan_gdi PUBLIC ${PROJECT_SOURCE_DIR})
# A Windows build uses it too, for the plot tool and the tests: everything that links it is
# compiled against our declarations of the calls (platform/win32.h), not the system's.
if(WIN32)
    target_compile_definitions(vertlan_gdi PUBLIC VERTLAN_OWN_WIN32)
endif()
