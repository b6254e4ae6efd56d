# Runs the seeded request lines through `vertlan-eval --batch` and compares SHA-256 digests of
# the lines and of the answers with the recorded ones. Called by CTest:
#   cmake -DGENERATOR=... -DEVAL=... -DEVAL_OPTIONS=... -DDIGESTS=... -DWORK=... -P this file
file(STRINGS "${DIGESTS}" recorded REGEX "^[a-z]+ [0-9a-f]+$")
foreach(entry IN LISTS recorded)
    string(REPLACE " " ";" pair "${entry}")
    list(GET pair 0 key)
    list(GET pair 1 value)
    set(expected_${key} "${value}")
endforeach()

# Runs a command, then compares the SHA-256 digest of what it wrote with the recorded one.
function(check_digest what output expected)
    execute_process(COMMAND ${ARGN} OUTPUT_FILE "${output}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what}: the command failed with ${status}")
    endif()
    file(SHA256 "${output}" digest)
    if(NOT digest STREQUAL expected)
        message(FATAL_ERROR "${what}: digest ${digest} instead of the recorded one; see ${DIGESTS} "
                            "and compare ${output} with what the baseline binary writes")
    endif()
endfunction()

check_digest("the generator's lines" "${WORK}.lines" "${expected_requests}"
             "${GENERATOR}" --seed "${expected_seed}" --lines "${expected_lines}")
separate_arguments(options UNIX_COMMAND "${EVAL_OPTIONS}")
check_digest("the answers of vertlan-eval ${EVAL_OPTIONS} --batch" "${WORK}.answers"
             "${expected_answers}" "${EVAL}" ${options} --batch INPUT_FILE "${WORK}.lines")
file(REMOVE "${WORK}.lines" "${WORK}.answers")
