# Code page 1251 <-> UTF-8 at the program's edges (terminal, widgets). Qt is its only dependency,
# so it exists only where Qt does.
if(VERTLAN_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    add_library(vertlan_text_codec STATIC ${CMAKE_CURRENT_LIST_DIR}/text_codec.cpp)
    target_include_directories(vertlan_text_codec PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(vertlan_text_codec PRIVATE Qt6::Core)
endif()
