# Code page 1251 <-> UTF-8 at the program's edges (terminal, widgets): through Qt on Linux, so it
# exists only where Qt does, and through the system's own conversions on Windows.
if(WIN32)
    add_library(vertlan_text_codec STATIC ${CMAKE_CURRENT_LIST_DIR}/text_codec_win32.cpp)
    target_include_directories(vertlan_text_codec PUBLIC ${PROJECT_SOURCE_DIR})
elseif(VERTLAN_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    add_library(vertlan_text_codec STATIC ${CMAKE_CURRENT_LIST_DIR}/text_codec.cpp)
    target_include_directories(vertlan_text_codec PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(vertlan_text_codec PRIVATE Qt6::Core)
endif()
