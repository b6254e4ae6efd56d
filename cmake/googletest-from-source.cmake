# GoogleTest built from the sources of Debian's googletest package, for a cross build that has no
# packaged GoogleTest for its target. Its own CMake gives the GTest:: targets find_package does.
set(VERTLAN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${VERTLAN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are missing at ${VERTLAN_GOOGLETEST_SOURCE} "
                        "(Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${VERTLAN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its code is not ours: built without our warnings-as-errors.
foreach(target gtest gtest_main)
    target_compile_options(${target} PRIVATE -w)
endforeach()
