# What Windows reads from each program file besides its code: a version resource made from the one
# version in project() (packaging/windows/version.rc.in), an application manifest
# (packaging/windows/*.manifest.in), and on the tools the program's icon too (vertlan.exe has it
# from its own resource script).
set(VERTLAN_FOUR_PART_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(VERTLAN_RC_VERSION
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(resources_dir ${CMAKE_BINARY_DIR}/windows-resources)

function(vertlan_add_windows_resources target description manifest)
    set(VERTLAN_RC_NAME ${target})
    set(VERTLAN_RC_FILE ${target}.exe)
    set(VERTLAN_RC_DESCRIPTION "${description}")
    set(VERTLAN_RC_MANIFEST ${resources_dir}/${target}.manifest)
    set(icon ${PROJECT_SOURCE_DIR}/ui/resources/vertlan.ico)
    set(VERTLAN_RC_ICON "")
    if(NOT target STREQUAL "vertlan")
        set(VERTLAN_RC_ICON "102 ICON \"${icon}\"")
    endif()
    configure_file(${windows_dir}/${manifest}.manifest.in ${VERTLAN_RC_MANIFEST} @ONLY)
    configure_file(${windows_dir}/version.rc.in ${resources_dir}/${target}-version.rc @ONLY)
    vertlan_add_resources(${target} ${resources_dir}/${target}-version.rc)
    set_property(SOURCE ${resources_dir}/${target}-version.rc TARGET_DIRECTORY ${target} APPEND
                 PROPERTY OBJECT_DEPENDS
                 ${VERTLAN_RC_MANIFEST} ${icon})
endfunction()

if(TARGET vertlan)
    vertlan_add_windows_resources(vertlan "Вертлан" vertlan)
    # The resource compiler reports no dependencies: the icon that the dialog's script names.
    set_property(SOURCE ${VERTLAN_UI_RESOURCES} TARGET_DIRECTORY vertlan APPEND PROPERTY
                 OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/ui/resources/vertlan.ico)
endif()
vertlan_add_windows_resources(vertlan-eval "Вертлан: значение формулы (vertlan-eval)" tool)
vertlan_add_windows_resources(vertlan-plot "Вертлан: график в файл (vertlan-plot)" tool)
