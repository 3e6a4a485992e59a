# helivex-cli summary: a case started from the default part file, in both
# formats; bad cases end with exit code 2.
execute_process(COMMAND "${CLI}" summary "${GOLDEN}/summary/default.json" --part "${GOLDEN}/default_part.hvx"
                OUTPUT_VARIABLE text RESULT_VARIABLE rc)
# The part file holds single-precision values, so only the figures that do
# not show the difference are compared with the default summary.
foreach(expected "   Rate/Inch-Lbs 31.884       Index 11.1     Wahl (K) 1.13 \n"
                 "   Limit PSI  138360.    Lbs/1000 12.800    Wire Len 10.974 \n")
    string(FIND "${text}" "${expected}" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "summary --part lacks ${expected} (${rc}):\n${text}")
    endif()
endforeach()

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
