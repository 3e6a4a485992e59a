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
string(JSON lbs_ozs GET "${json}" options lbs_ozs)
string(JSON units GET "${json}" units)
if(NOT rc EQUAL 0 OR NOT first_line STREQUAL "   Company:    Part No.:  " OR NOT d STREQUAL ".072"
   OR NOT copy MATCHES "Load1 \\(low\\)" OR NOT lbs_ozs EQUAL 1 OR NOT units STREQUAL "english")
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

# Every file or case error is one line on stderr and exit code 2, never an
# uncaught exception.
file(WRITE "${WORK}/narrowed.json" "{\"options\": {\"eo\": 4294967297}}")
file(WRITE "${WORK}/torsion_from_rate.json" "{\"type\": \"torsion\", \"options\": {\"L_R\": 1}}")
foreach(bad_case
        "${WORK}|: is a folder"
        "${WORK}/missing.json|missing.json: cannot be read: No such file or directory"
        "${WORK}/narrowed.json|key \"options.eo\" is out of range"
        "${WORK}/torsion_from_rate.json|\"From Rate\" cannot be chosen on the torsion screen")
    string(REPLACE "|" ";" bad_case "${bad_case}")
    list(GET bad_case 0 case_file)
    list(GET bad_case 1 expected)
    execute_process(COMMAND "${CLI}" summary "${case_file}" RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${err}" "${expected}" at)
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lines)
    if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
        message(FATAL_ERROR "${case_file}: expected exit code 2 and one line with ${expected}, "
                            "got ${rc}: ${err}${out}")
    endif()
endforeach()
execute_process(COMMAND "${CLI}" summary "${WORK}/narrowed.json" --part "${WORK}" RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "not a part file")
    message(FATAL_ERROR "a folder as the part file must end with exit code 2: ${rc} ${err}")
endif()

# Input that cannot describe a spring: exit code 0, the one message, an empty
# pane and nothing copied (the case runs Copy, whose passes check once).
foreach(refused
        "{\"fields\": {\"d_\": \"\"}}|Wire Dia.: enter a number."
        "{\"fields\": {\"d_\": \"abc\"}}|Wire Dia.: \\\"abc\\\" is not a number."
        "{\"fields\": {\"d_\": \"1e400\"}}|Wire Dia.: \\\"1e400\\\" is not a number."
        "{\"fields\": {\"d_\": \"nan\"}}|Wire Dia.: \\\"nan\\\" is not a number."
        "{\"fields\": {\"d_\": \"1,5\"}}|Wire Dia.: \\\"1,5\\\" is not a number."
        "{\"fields\": {\"d_\": \"-5\"}}|Wire Dia. must be from 0.001 to 3 in."
        "{\"fields\": {\"d_\": \"0\"}}|Wire Dia. must be from 0.001 to 3 in."
        "{\"fields\": {\"d_\": \"1\"}}|Coil Dia. must be larger than Wire Dia."
        "{\"fields\": {\"lh2_\": \".995\"}}|The two load heights must be different."
        "{\"fields\": {\"d_\": \"1e-30\"}}|Wire Dia. must be from 0.001 to 3 in."
        "{\"fields\": {\"d_\": \"1e-5\"}}|Wire Dia. must be from 0.001 to 3 in."
        "{\"units\": \"metric\", \"fields\": {\"d_\": \"80\", \"od_\": \"900\"}}|Wire Dia. must be from 0.025 to 76.2 mm."
        "{\"fields\": {\"f1_\": \"3\", \"lh1_\": \"1.2\", \"f2_\": \"6\", \"lh2_\": \"1.3\"}}|Load # 2 is larger than Load # 1, so it must be at a smaller height than Load # 1."
        "{\"fields\": {\"f1_\": \"2\", \"lh1_\": \"1.75\", \"f2_\": \"4\", \"lh2_\": \"2.25\"}}|Load # 2 is larger than Load # 1, so it must be at a smaller height than Load # 1."
        "{\"fields\": {\"f1_\": \"-3\"}}|Load # 1 must be 0 or more."
        "{\"fields\": {\"f1_\": \"0\", \"f2_\": \"0\"}}|Load # 2 must differ from Load # 1: equal loads give no rate."
        "{\"fields\": {\"lt1_\": \"-.1\"}}|Load # 1 +/- must be 0 or more."
        "{\"type\": \"torsion\", \"fields\": {\"fl_\": \"0\", \"lh1_\": \"180\", \"lh2_\": \"90\"}}|Load # 2 is larger than Load # 1, so it must be at a larger angle than Load # 1."
        "{\"options\": {\"L_R\": 1}, \"fields\": {\"rate_\": \"0\"}}|Enter Rate must be above zero."
        "{\"design_options\": {\"type\": \"compression\"}}|Design Options: choose the spring type and the value to find.")
    string(FIND "${refused}" "|" bar)
    string(SUBSTRING "${refused}" 0 ${bar} case_text)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${refused}" ${after} -1 expected)
    file(WRITE "${WORK}/refused.json" "${case_text}")
    execute_process(COMMAND "${CLI}" summary "${WORK}/refused.json" --format json
                    OUTPUT_VARIABLE json RESULT_VARIABLE rc ERROR_VARIABLE err)
    string(JSON message_count LENGTH "${json}" messages)
    string(JSON pane_lines LENGTH "${json}" pane)
    string(JSON message GET "${json}" messages 0)
    string(JSON copied GET "${json}" copy_text)
    string(REPLACE "\\\"" "\"" expected "${expected}")
    if(NOT rc EQUAL 0 OR NOT message_count EQUAL 1 OR NOT pane_lines EQUAL 0
       OR NOT message STREQUAL "${expected}" OR NOT copied STREQUAL "")
        message(FATAL_ERROR "${case_text}: expected exit 0, no pane and \"${expected}\", got ${rc}: ${json}${err}")
    endif()
endforeach()

# Flat cases: the flat screen's Copy; a wire key in a flat case is refused,
# and so is input that cannot describe a strip (exit 0, one message).
execute_process(COMMAND "${CLI}" summary "${GOLDEN}/summary/flat_beam.json" --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON stress GET "${json}" pane 19)
string(JSON notes LENGTH "${json}" notes)
string(JSON thk GET "${json}" fields thk_)
if(NOT rc EQUAL 0 OR NOT stress STREQUAL "   Stress at  0.768 Lbs =  72000.0   PSI" OR NOT notes EQUAL 0
   OR NOT thk STREQUAL " .008")
    message(FATAL_ERROR "flat summary --format json: ${json}")
endif()
file(WRITE "${WORK}/flat_wire_key.json" "{\"type\": \"cantilever\", \"options\": {\"loads\": 1}}")
execute_process(COMMAND "${CLI}" summary "${WORK}/flat_wire_key.json" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown key \"options.loads\"")
    message(FATAL_ERROR "a wire key in a flat case must end with exit code 2: ${rc} ${err}")
endif()
file(WRITE "${WORK}/flat_refused.json" "{\"type\": \"beam\", \"fields\": {\"fl\": \"0\"}}")
execute_process(COMMAND "${CLI}" summary "${WORK}/flat_refused.json" --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON message GET "${json}" messages 0)
string(JSON pane_lines LENGTH "${json}" pane)
if(NOT rc EQUAL 0 OR NOT pane_lines EQUAL 0 OR NOT message STREQUAL "Active Length must be above zero and at most 1000 in.")
    message(FATAL_ERROR "refused flat input: ${rc} ${json}")
endif()
