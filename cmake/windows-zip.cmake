# build/windows/vertlan-windows-x86_64.zip: the programs, stripped, and a README in Russian and
# English, in one folder "vertlan". vertlan.exe is in it where the build makes it.
#
# The engine's maths are glibc's routines, linked in (engine/maths_port/), under the LGPL 2.1 or
# later. So the zip carries what that licence asks of a program linked with them: the licence,
# the library's files it was built from, and the program's own source with its build, so that a
# user can change the routines and build the program again. vertlan/source/ holds the three.
include(${CMAKE_CURRENT_LIST_DIR}/windows-resources.cmake)
set(VERTLAN_ZIP ${CMAKE_BINARY_DIR}/vertlan-windows-x86_64.zip)
set(stage ${CMAKE_BINARY_DIR}/zip)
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
set(copy_and_strip)
foreach(program IN LISTS programs)
    list(APPEND copy_and_strip
         COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${stage}/vertlan/
         COMMAND ${CMAKE_STRIP} ${stage}/vertlan/$<TARGET_FILE_NAME:${program}>)
endforeach()
set(readme ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt)
set(text_file_script ${PROJECT_SOURCE_DIR}/cmake/windows-readme.cmake)
# The program's source as it was built: the source folder without build trees and Git's store.
file(GLOB source_entries RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
list(FILTER source_entries EXCLUDE REGEX "^(build.*|\\.git)$")
add_custom_command(
    OUTPUT ${VERTLAN_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/vertlan
    ${copy_and_strip}
    COMMAND ${CMAKE_COMMAND} -DIN=${readme} -DOUT=${stage}/vertlan/README.txt -P ${text_file_script}
    # The program's licence, and the notices of the parts of other projects it contains.
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/vertlan/LICENSE.txt
            -P ${text_file_script}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/packaging/copyright
            -DOUT=${stage}/vertlan/THIRD-PARTY-NOTICES.txt -P ${text_file_script}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/vertlan/source
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VERTLAN_GLIBC_EXTRACTED}/glibc-2.36
            ${stage}/vertlan/source/glibc-2.36
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND} -E tar czf
            ${stage}/vertlan/source/vertlan-source.tar.gz -- ${source_entries}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VERTLAN_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${VERTLAN_ZIP}
            --format=zip vertlan
    DEPENDS ${programs} ${readme} ${text_file_script} ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/packaging/copyright
    COMMENT "Packing ${VERTLAN_ZIP}"
    VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${VERTLAN_ZIP})
