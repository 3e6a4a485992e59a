# helivex-cli summary --format json: the key "checks" after the others, one
# object per check; "operating_frequency" in a case gives the natural
# frequency a limit, "impact_speed" adds the impact check; a refused request or
# a flat case has no checks.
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
# members, so the order is read from the text), each with its ten keys in
# order.
run_case("{\"date\": \"12-16-2026\"}" json)
string(JSON count LENGTH "${json}" checks)
string(REGEX MATCH "\"decimal_places\": \"[^\"]*\",\n  \"checks\": \\[\n    {\n      \"check\": \"Stress at solid\",\n      \"value\": [0-9.]+,\n      \"limit\": [0-9.]+,\n      \"unit\": \"psi\",\n      \"verdict\": \"fail\",\n      \"criterion\": \"[^\"]+\",\n      \"hint\": \"Sets at solid[^\"]*\",\n      \"compares\": \"material limit 138360 psi, stress at solid 179883 psi\",\n      \"method\": \"[^\n]+\",\n      \"source\": \"[^\n]+\"\n    },\n" in_order "${json}")
if(NOT count EQUAL 4 OR in_order STREQUAL "")
    message(FATAL_ERROR "default: checks last, four of them, ten keys each in order: ${json}")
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
# The explorer judges the same spring the same way: its row of the default
# design (0.072 in wire, 0.872 in OD) sets at solid, and its last column, in
# the CSV and in the JSON, is that stress at solid.
file(WRITE "${WORK}/default.json" "{}")
execute_process(COMMAND "${CLI}" explore "${WORK}/default.json" --d-range 0.072:0.08:2
                        --od-range 0.872:0.9:2
                OUTPUT_VARIABLE csv RESULT_VARIABLE rc ERROR_VARIABLE err)
string(REGEX MATCH "\n0\\.072,0\\.872,false,sets at solid,[^\n]*,179883\\.4[0-9]*\n" row "${csv}")
if(NOT rc EQUAL 0 OR NOT csv MATCHES "^d,od,[^\n]*,life,solid_stress\n" OR row STREQUAL "")
    message(FATAL_ERROR "explore: the default design sets at solid, as the checks say: ${rc} ${err}\n${csv}")
endif()
execute_process(COMMAND "${CLI}" explore "${WORK}/default.json" --d-range 0.072:0.08:2
                        --od-range 0.872:0.9:2 --format json
                OUTPUT_VARIABLE explored RESULT_VARIABLE rc ERROR_VARIABLE err)
string(JSON rule GET "${explored}" points 0 rule)
string(JSON solid GET "${explored}" points 0 solid_stress)
if(NOT rc EQUAL 0 OR NOT rule STREQUAL "sets at solid" OR NOT solid MATCHES "^179883\\.4")
    message(FATAL_ERROR "explore --format json: the first point sets at solid: ${rc} ${err}\n${explored}")
endif()

string(JSON buckling_limit TYPE "${json}" checks 1 limit)
string(JSON fatigue_criterion GET "${json}" checks 2 criterion)
string(JSON fatigue_verdict GET "${json}" checks 2 verdict)
string(JSON fatigue_limit TYPE "${json}" checks 2 limit)
string(JSON fatigue_value GET "${json}" checks 2 value)
string(JSON fatigue_source GET "${json}" checks 2 source)
string(JSON fatigue_note GET "${json}" checks 2 note)
# Hard drawn wire is judged by Zimmerli's figures (lower 46,237 psi, upper
# 114,051 psi against 102,596 psi: 0.8996) and fails, while the summary says
# "Long Life": the check carries the one-line note that says why.
if(NOT buckling_limit STREQUAL "NULL"
   OR NOT fatigue_criterion STREQUAL "10^7 cycles, Zimmerli, not shot-peened, Hard Drawn MB A227, Sut 230799 psi; lower 46237 psi, upper 114051 psi, permissible upper 102596 psi"
   OR NOT fatigue_verdict STREQUAL "fail" OR NOT fatigue_limit STREQUAL "NUMBER"
   OR NOT fatigue_value MATCHES "^0\\.899"
   OR NOT fatigue_source MATCHES "Zimmerli"
   OR NOT fatigue_note MATCHES "^The summary's \"Long Life\" rates the largest load")
    message(FATAL_ERROR "default: a stable spring has no buckling limit; fatigue judged by Zimmerli, its basis named, the life class explained: ${json}")
endif()
run_case("{\"shot_peened\": true}" json)
string(JSON fatigue_criterion GET "${json}" checks 2 criterion)
if(NOT fatigue_criterion MATCHES "^10\\^7 cycles, Zimmerli, shot-peened, ")
    message(FATAL_ERROR "shot_peened: the basis follows it: ${json}")
endif()

# 246,919 psi at solid against 138,360 psi, with an operating frequency and an
# impact speed: the natural frequency against 15 x 52 Hz = 780 Hz; 500 in/s
# x 130.637 psi per in/s = 65,318.6 psi of impact.
run_case("{\"fields\": {\"f2_\": \"19.74\", \"lh2_\": \".721\"}, \"operating_frequency\": 52, \"impact_speed\": 500}" json)
string(JSON solid GET "${json}" checks 0 value)
string(JSON verdict GET "${json}" checks 0 verdict)
string(JSON natural GET "${json}" checks 3 check)
string(JSON natural_limit GET "${json}" checks 3 limit)
string(JSON impact GET "${json}" checks 4 value)
if(NOT solid MATCHES "^246919\\.8" OR NOT verdict STREQUAL "fail"
   OR NOT natural STREQUAL "Natural frequency" OR NOT natural_limit EQUAL 780
   OR NOT impact MATCHES "^65318\\.")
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

# A torsion spring over a shaft: bending stress, arbor clearance, body length
# and, with two torques, its fatigue stresses (not judged).
run_case("{\"type\": \"torsion\", \"fields\": {\"lh1_\": \"90\", \"lh2_\": \"180\", \"shaft\": \"0.5\"}}" json)
string(JSON count LENGTH "${json}" checks)
string(JSON bending GET "${json}" checks 0 check)
string(JSON arbor GET "${json}" checks 1 check)
string(JSON body GET "${json}" checks 2 check)
string(JSON arbor_limit GET "${json}" checks 1 limit)
string(JSON fatigue GET "${json}" checks 3 check)
string(JSON fatigue_verdict GET "${json}" checks 3 verdict)
if(NOT count EQUAL 4 OR NOT bending STREQUAL "Bending stress" OR NOT arbor STREQUAL "Arbor clearance"
   OR NOT body STREQUAL "Body length under load" OR NOT arbor_limit MATCHES "^0\\.5555"
   OR NOT fatigue STREQUAL "Fatigue" OR NOT fatigue_verdict STREQUAL "warn")
    message(FATAL_ERROR "torsion checks: ${json}")
endif()

# No stale checks after a refused request; none for a flat spring.
foreach(no_checks "{\"fields\": {\"d_\": \"0\"}}" "{\"type\": \"beam\"}")
    run_case("${no_checks}" json)
    string(JSON count LENGTH "${json}" checks)
    if(NOT count EQUAL 0)
        message(FATAL_ERROR "${no_checks}: expected no checks: ${json}")
    endif()
endforeach()

# An operating frequency or impact speed that is not a number above 0 is
# refused with exit code 2.
foreach(key operating_frequency impact_speed)
    foreach(bad "0" "-5" "\"fast\"")
        file(WRITE "${WORK}/bad.json" "{\"${key}\": ${bad}}")
        execute_process(COMMAND "${CLI}" summary "${WORK}/bad.json" --format json RESULT_VARIABLE rc
                        ERROR_VARIABLE err OUTPUT_VARIABLE out)
        if(NOT rc EQUAL 2 OR NOT err MATCHES "key \"${key}\" must be a number above 0"
           OR NOT out STREQUAL "")
            message(FATAL_ERROR "${key} ${bad}: expected exit code 2, got ${rc}: ${err}${out}")
        endif()
    endforeach()
endforeach()

# helivex-cli plot: the default design's force-deflection picture as SVG
# holds its load points; the JSON names them; a picture that does not apply,
# or another file type, is refused; PNG is a PNG where the build has Qt.
file(WRITE "${WORK}/case.json" "{}")
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" force "${WORK}/force.svg" --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${WORK}/force.svg" svg)
string(JSON load_2 GET "${json}" points 1 label)
string(JSON load_2_y GET "${json}" points 1 y)
if(NOT rc EQUAL 0 OR NOT svg MATCHES "data-label=\"Load 1\" cx=\"240\\.98\" cy=\"395\\.66\""
   OR NOT load_2 STREQUAL "Load 2" OR NOT load_2_y EQUAL 18.5)
    message(FATAL_ERROR "plot force: ${rc} ${err} ${json}")
endif()
# The tolerance band: grade 2 unless --grade chooses another.
if(NOT svg MATCHES "<polyline class=\"band-edge\" data-edge=\"lower\""
   OR NOT svg MATCHES "<polyline class=\"band-edge\" data-edge=\"upper\""
   OR NOT svg MATCHES ">EN 15800 grade 2, free length held</text>")
    message(FATAL_ERROR "plot force: the band of grade 2: ${svg}")
endif()
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" force "${WORK}/force3.svg" --grade 3
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${WORK}/force3.svg" svg)
if(NOT rc EQUAL 0 OR NOT svg MATCHES ">EN 15800 grade 3, free length held</text>")
    message(FATAL_ERROR "plot force --grade 3: ${rc} ${err}")
endif()
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" force "${WORK}/force4.svg" --grade 4
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS "${WORK}/force4.svg")
    message(FATAL_ERROR "plot force --grade 4: ${rc} ${err}")
endif()
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" torque "${WORK}/torque.svg"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "no torque picture for this design" OR EXISTS "${WORK}/torque.svg")
    message(FATAL_ERROR "plot torque of a compression spring: ${rc} ${err}")
endif()
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" force "${WORK}/force.jpg"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR EXISTS "${WORK}/force.jpg")
    message(FATAL_ERROR "plot to .jpg: ${rc} ${err}")
endif()
execute_process(COMMAND "${CLI}" plot "${WORK}/case.json" fatigue "${WORK}/fatigue.png"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
    file(READ "${WORK}/fatigue.png" signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "plot fatigue PNG: not a PNG: ${signature}")
    endif()
elseif(NOT err MATCHES "this build has no Qt")
    message(FATAL_ERROR "plot fatigue PNG: ${rc} ${err}")
endif()
