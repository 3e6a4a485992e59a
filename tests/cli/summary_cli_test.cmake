# helivex-cli summary: a case started from the default part file, in both
# formats; bad cases end with exit code 2.
execute_process(COMMAND "${CLI}" summary "${GOLDEN}/summary/default.json" --part "${GOLDEN}/default_part.hvx"
                OUTPUT_VARIABLE text RESULT_VARIABLE rc)
file(READ "${GOLDEN}/summary/default.txt" expected)
# The part file's texts come back blank padded to their widths (company,
# part number): from the wire line on the summary is the default one.
string(FIND "${text}" "   Wire Diameter" from)
string(FIND "${expected}" "   Wire Diameter" expected_from)
string(SUBSTRING "${text}" ${from} -1 text)
string(SUBSTRING "${expected}" ${expected_from} -1 expected)
if(NOT rc EQUAL 0 OR from EQUAL -1 OR NOT text STREQUAL expected)
    message(FATAL_ERROR "summary --part differs from default.txt (${rc}):\n${text}")
endif()

execute_process(COMMAND "${CLI}" summary "${GOLDEN}/summary/lbs_ozs.json" --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON copy GET "${json}" copy_text)
string(JSON first_line GET "${json}" pane 0)
string(JSON d GET "${json}" fields d_)
if(NOT rc EQUAL 0 OR NOT first_line STREQUAL "   Company:    Part No.:  " OR NOT d STREQUAL ".072"
   OR NOT copy MATCHES "Load1 \\(low\\)")
    message(FATAL_ERROR "summary --format json: ${json}")
endif()

file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/bad.json" "{\"colour\": 1}")
execute_process(COMMAND "${CLI}" summary "${WORK}/bad.json" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown key \"colour\"")
    message(FATAL_ERROR "an unknown key must end with exit code 2: ${rc} ${err}")
endif()
file(WRITE "${WORK}/broken.json" "{\"fields\": ")
execute_process(COMMAND "${CLI}" summary "${WORK}/broken.json" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "unreadable JSON must end with exit code 2: ${rc} ${err}")
endif()
