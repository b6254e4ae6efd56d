# The version that every program's --version reports, from project(): a generated header.
# Its release date, for the AppStream metadata (the changelog gives the same).
set(VERTLAN_RELEASE_DATE 2026-12-24)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/vertlan_version.h
               @ONLY)
add_library(vertlan_version INTERFACE)
target_include_directories(vertlan_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
