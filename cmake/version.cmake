# The version that every program's --version reports, from project(): a generated header.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/vertlan_version.h
               @ONLY)
add_library(vertlan_version INTERFACE)
target_include_directories(vertlan_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
