# build/windows/vertlan-VERSION-windows-x86_64.zip and .msi: the programs, stripped, a README in
# Russian and English, the licence and the notices, in one folder "vertlan" (the MSI installs it
# as Program Files\Vertlan). vertlan.exe is in it where the build makes it.
#
# The engine's maths are glibc's routines, linked in (engine/maths_port/), under the LGPL 2.1 or
# later. So the zip carries what that licence asks of a program linked with them: the licence,
# the library's files it was built from, and the program's own source with its build, so that a
# user can change the routines and build the program again. vertlan/source/ holds the three.
include(${CMAKE_CURRENT_LIST_DIR}/windows-resources.cmake)
set(programs)
foreach(program vertlan vertlan-eval vertlan-plot)
    if(TARGET ${program})
        list(APPEND programs ${program})
    endif()
endforeach()
# Each program's link map, for the check that every part linked in has its notice
# (tests/packaging/notices_check.sh).
set(VERTLAN_LINK_MAPS_DIR ${CMAKE_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${VERTLAN_LINK_MAPS_DIR})
set(VERTLAN_LINK_MAPS)
foreach(program IN LISTS programs)
    target_link_options(${program} PRIVATE "LINKER:-Map=${VERTLAN_LINK_MAPS_DIR}/${program}.map")
    list(APPEND VERTLAN_LINK_MAPS ${VERTLAN_LINK_MAPS_DIR}/${program}.map)
endforeach()
# The portable zip and the MSI, named with the version; scripts/pack-windows.sh makes both, the
# same bytes for the same commit, and signs them when a certificate is given.
set(VERTLAN_PACKAGE_NAME vertlan-${PROJECT_VERSION}-windows-x86_64)
set(VERTLAN_ZIP ${CMAKE_BINARY_DIR}/${VERTLAN_PACKAGE_NAME}.zip)
set(VERTLAN_MSI ${CMAKE_BINARY_DIR}/${VERTLAN_PACKAGE_NAME}.msi)
set(program_files)
foreach(program IN LISTS programs)
    list(APPEND program_files $<TARGET_FILE:${program}>)
endforeach()
# Run on every build: the source tarball is `git archive` of HEAD, which a commit changes
# without changing a file the build knows.
add_custom_target(windows_packages ALL
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pack-windows.sh ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_STRIP}
            ${VERTLAN_GLIBC_EXTRACTED}/glibc-2.36 ${program_files}
    BYPRODUCTS ${VERTLAN_ZIP} ${VERTLAN_MSI}
    DEPENDS ${programs}
    COMMENT "Packing ${VERTLAN_PACKAGE_NAME}.zip and .msi"
    VERBATIM)
