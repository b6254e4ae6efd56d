# A broken resource script stops vertlan-rc with a failing exit code, which fails the build,
# and a message naming the file and the line.
execute_process(COMMAND ${RC} ${SCRIPT} ${OUTPUT} RESULT_VARIABLE result ERROR_VARIABLE message)
if(result EQUAL 0)
    message(FATAL_ERROR "vertlan-rc accepted ${SCRIPT}")
endif()
if(NOT message MATCHES "broken\\.rc:5: expected ','")
    message(FATAL_ERROR "vertlan-rc said: ${message}")
endif()
if(EXISTS ${OUTPUT})
    message(FATAL_ERROR "vertlan-rc left ${OUTPUT} behind")
endif()
