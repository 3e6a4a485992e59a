# helivex-cli summary --format json: the key "checks" after the others, one
# object per check; "operating_frequency" in a case adds the surge check; a
# refused request or a flat case has no checks.
file(MAKE_DIRECTORY "${WORK}")

function(run_case case_text out_json)
    file(WRITE "${WORK}/case.json" "${case_text}")
    execute_process(COMMAND "${CLI}" summary "${WORK}/case.json" --format json
                    OUTPUT_VARIABLE json RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${case_text}: exit ${rc}: ${err}")
    endif()
    set(${out_json} "${json}" PARENT_SCOPE)
endfunction()

# The default design: the checks come last (CMake's JSON reader sorts the
# members, so the order is read from the text), each with its seven keys in
# order.
run_case("{\"date\": \"12-16-2026\"}" json)
string(JSON count LENGTH "${json}" checks)
string(REGEX MATCH "\"decimal_places\": \"[^\"]*\",\n  \"checks\": \\[\n    {\n      \"check\": \"Stress at solid\",\n      \"value\": [0-9.]+,\n      \"limit\": [0-9.]+,\n      \"unit\": \"psi\",\n      \"verdict\": \"fail\",\n      \"criterion\": \"[^\"]+\",\n      \"hint\": \"Sets at solid[^\"]*\"\n    },\n" in_order "${json}")
if(NOT count EQUAL 3 OR in_order STREQUAL "")
    message(FATAL_ERROR "default: checks last, three of them, seven keys each in order: ${json}")
endif()
string(JSON name GET "${json}" checks 0 check)
string(JSON verdict GET "${json}" checks 0 verdict)
string(JSON hint GET "${json}" checks 0 hint)
string(JSON unit GET "${json}" checks 0 unit)
string(JSON value GET "${json}" checks 0 value)
if(NOT name STREQUAL "Stress at solid" OR NOT verdict STREQUAL "fail"
   OR NOT hint MATCHES "^Sets at solid \\(179883 psi, limit 138360 psi\\): "
   OR NOT unit STREQUAL "psi" OR NOT value MATCHES "^179883\\.46")
    message(FATAL_ERROR "default: stress at solid must fail with a hint: ${json}")
endif()
string(JSON buckling_limit TYPE "${json}" checks 1 limit)
string(JSON fatigue_criterion GET "${json}" checks 2 criterion)
if(NOT buckling_limit STREQUAL "NULL" OR NOT fatigue_criterion MATCHES "^Goodman")
    message(FATAL_ERROR "default: a stable spring has no buckling limit; Goodman named: ${json}")
endif()

# 246,919 psi at solid against 138,360 psi, with an operating frequency: the
# surge check, 13 x 52 Hz = 676 Hz.
run_case("{\"fields\": {\"f2_\": \"19.74\", \"lh2_\": \".721\"}, \"operating_frequency\": 52}" json)
string(JSON solid GET "${json}" checks 0 value)
string(JSON verdict GET "${json}" checks 0 verdict)
string(JSON surge GET "${json}" checks 3 check)
string(JSON surge_limit GET "${json}" checks 3 limit)
if(NOT solid MATCHES "^246919\\.8" OR NOT verdict STREQUAL "fail" OR NOT surge STREQUAL "Surge"
   OR NOT surge_limit EQUAL 676)
    message(FATAL_ERROR "246,919 psi case: ${json}")
endif()

# Metric: stresses in MPa, lengths in mm.
run_case("{\"units\": \"metric\", \"fields\": {\"d_\": \"1.8\", \"od_\": \"22\", \"f1_\": \"30\", \"lh1_\": \"25\", \"f2_\": \"60\", \"lh2_\": \"18\", \"fl_\": \"32\"}}" json)
string(JSON stress_unit GET "${json}" checks 0 unit)
string(JSON length_unit GET "${json}" checks 1 unit)
string(JSON deflection GET "${json}" checks 1 value)
if(NOT stress_unit STREQUAL "MPa" OR NOT length_unit STREQUAL "mm" OR NOT deflection EQUAL 14)
    message(FATAL_ERROR "metric checks: ${json}")
endif()

# No stale checks after a refused request; none for a flat spring.
foreach(no_checks "{\"fields\": {\"d_\": \"0\"}}" "{\"type\": \"beam\"}")
    run_case("${no_checks}" json)
    string(JSON count LENGTH "${json}" checks)
    if(NOT count EQUAL 0)
        message(FATAL_ERROR "${no_checks}: expected no checks: ${json}")
    endif()
endforeach()

# An operating frequency that is not a number above 0 is refused with exit code 2.
foreach(bad "0" "-5" "\"fast\"")
    file(WRITE "${WORK}/bad.json" "{\"operating_frequency\": ${bad}}")
    execute_process(COMMAND "${CLI}" summary "${WORK}/bad.json" --format json RESULT_VARIABLE rc
                    ERROR_VARIABLE err OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "key \"operating_frequency\" must be a number above 0"
       OR NOT out STREQUAL "")
        message(FATAL_ERROR "operating_frequency ${bad}: expected exit code 2, got ${rc}: ${err}${out}")
    endif()
endforeach()
