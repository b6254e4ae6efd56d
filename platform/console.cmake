# The command-line tools' edge to their console (platform/console_session.h): nothing to do on
# Linux, UTF-16 arguments and console output on Windows.
if(WIN32)
    add_library(vertlan_console_session STATIC
                ${CMAKE_CURRENT_LIST_DIR}/console_session_win32.cpp)
else()
    add_library(vertlan_console_session STATIC
                ${CMAKE_CURRENT_LIST_DIR}/console_session_posix.cpp)
endif()
target_include_directories(vertlan_console_session PUBLIC ${PROJECT_SOURCE_DIR})
