# helivex-cli tolerances and yield: the deviations as the tables and formulas
# publish them, in the case's units, with the free length or the load held;
# the yield's keys, its interval around it, the same output for the same
# seed, extension and torsion lots, and the refusals.
file(MAKE_DIRECTORY "${WORK}")

function(run_cli out_text)
    execute_process(COMMAND "${CLI}" ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc
                    ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN}: exit ${rc}: ${err}")
    endif()
    set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(WRITE "${WORK}/default.json" "{}")
file(WRITE "${WORK}/metric.json" "{\"units\": \"metric\", \"fields\": {\"d_\": \"1.8\", \"od_\": \"22\", \"f1_\": \"30\", \"lh1_\": \"25\", \"f2_\": \"60\", \"lh2_\": \"18\", \"fl_\": \"32\"}}")
file(WRITE "${WORK}/extension.json" "{\"type\": \"extension\", \"fields\": {\"lh1_\": \"1.5\", \"lh2_\": \"1.8\", \"fl_\": \"1.25\"}}")

# The metric case (numbers matched in the text: CMake's reader rewrites
# them): D 20.2 mm at index 11.2, the row 16-25 mm, column 8-14.
foreach(grade_cell "1;0.25" "2;0.45" "3;0.9")
    list(GET grade_cell 0 grade)
    list(GET grade_cell 1 cell)
    run_cli(json tolerances "${WORK}/metric.json" --grade ${grade} --format json)
    string(JSON units GET "${json}" units)
    string(JSON figure GET "${json}" deviations 0 figure)
    string(JSON source GET "${json}" deviations 0 source)
    if(NOT units STREQUAL "metric" OR NOT figure STREQUAL "coil diameter"
       OR NOT json MATCHES "\"nominal\": 20\\.2,\n *\"deviation\": ${cell},\n"
       OR NOT source MATCHES "^EN 15800 \\(DIN 2095\\); ")
        message(FATAL_ERROR "metric grade ${grade}: ${json}")
    endif()
    if(NOT json MATCHES "^{\n  \"grade\": ${grade},\n  \"units\"")
        message(FATAL_ERROR "grade first: ${json}")
    endif()
endforeach()

# English: the same cell in inches (0.45 mm), then EN 15800's free length
# (held by default), squareness (5 % of L0) and parallelism (3 % of De).
run_cli(text tolerances "${WORK}/default.json")
set(en15800 "EN 15800 (DIN 2095); SpringONE (M. Caruso, GPL): EN15800.pas formulas")
if(NOT text MATCHES "^grade 2, english, free length held\ncoil diameter 0.8 \\+/- 0.017716535433070866 \\(EN 15800 \\(DIN 2095\\); industrial-springs.com: DIN 2095 mean diameter table\\)\nfree length 1.230227[0-9]* \\+/- 0.04548[0-9]* \\([^\n]*\\)\nsquareness 0 \\+/- 0.0615113[0-9]* \\([^\n]*\\)\nparallelism 0 \\+/- 0.02616[0-9]* \\([^\n]*\\)\n$")
    message(FATAL_ERROR "english text: ${text}")
endif()

# The metric case with the load held: the loads at their lengths take the
# free length's place, in newtons (30 N and 60 N, 1.5 % of the 30 N between
# them apart); squareness 5 % of 32 mm, parallelism 3 % of 22 mm.
run_cli(json tolerances "${WORK}/metric.json" --hold load --format json)
string(JSON count LENGTH "${json}" deviations)
string(JSON load_1 GET "${json}" deviations 1 figure)
string(JSON load_2 GET "${json}" deviations 2 figure)
string(JSON source GET "${json}" deviations 1 source)
string(JSON dev_1 GET "${json}" deviations 1 deviation)
string(JSON dev_2 GET "${json}" deviations 2 deviation)
if(NOT dev_1 MATCHES "^6\\.07287" OR NOT dev_2 MATCHES "^6\\.52287")
    message(FATAL_ERROR "metric loads: ${dev_1} ${dev_2}")
endif()
if(NOT count EQUAL 5 OR NOT load_1 STREQUAL "load 1" OR NOT load_2 STREQUAL "load 2"
   OR NOT source STREQUAL "${en15800}"
   OR NOT json MATCHES "\"nominal\": 30\\.0,\n *\"deviation\": [0-9.]+"
   OR NOT json MATCHES "\"figure\": \"squareness\",\n *\"nominal\": 0\\.0,\n *\"deviation\": 1\\.(6|5999)"
   OR NOT json MATCHES "\"figure\": \"parallelism\",\n *\"nominal\": 0\\.0,\n *\"deviation\": 0\\.(66|6599)")
    message(FATAL_ERROR "metric, load held: ${json}")
endif()
run_cli(json tolerances "${WORK}/metric.json" --format json)
string(JSON figure GET "${json}" deviations 1 figure)
if(NOT figure STREQUAL "free length")
    message(FATAL_ERROR "metric, length held: ${json}")
endif()

# Extension: DIN 2097's free length inside the loops in grade 2 (1.68 in,
# 42.6 mm: the 40-63 mm row, index 8-20: 1.3 mm); none published in grade 3,
# nor the loop position in any grade: those lines say so. A compression
# spring has no such line.
run_cli(text tolerances "${WORK}/extension.json")
if(NOT text MATCHES "\nfree length 1\\.67[0-9]* \\+/- 0\\.05118110236220472[0-9]* \\(DIN 2097; [^\n]*\\)\nloop position: no public source \\(DIN 2097\\)\n$")
    message(FATAL_ERROR "extension: ${text}")
endif()
run_cli(text tolerances "${WORK}/extension.json" --grade 3)
if(text MATCHES "\nfree length [0-9]"
   OR NOT text MATCHES "\nfree length: no public source \\(DIN 2097\\)\nloop position: no public source \\(DIN 2097\\)\n$")
    message(FATAL_ERROR "extension grade 3: ${text}")
endif()
run_cli(json tolerances "${WORK}/extension.json" --hold load --format json)
string(JSON count LENGTH "${json}" no_public_source)
string(JSON first GET "${json}" no_public_source 0 figure)
string(JSON standard GET "${json}" no_public_source 0 standard)
string(JSON last GET "${json}" no_public_source 2 figure)
if(NOT count EQUAL 3 OR NOT first STREQUAL "load 1" OR NOT standard STREQUAL "DIN 2097"
   OR NOT last STREQUAL "loop position")
    message(FATAL_ERROR "extension, load held: ${json}")
endif()
run_cli(json tolerances "${WORK}/metric.json" --format json)
if(json MATCHES "no_public_source")
    message(FATAL_ERROR "compression: ${json}")
endif()

run_cli(first yield "${WORK}/default.json" --samples 5000 --seed 9 --format json)
run_cli(again yield "${WORK}/default.json" --samples 5000 --seed 9 --format json)
run_cli(other yield "${WORK}/default.json" --samples 5000 --seed 10 --format json)
if(NOT first STREQUAL again OR first STREQUAL other)
    message(FATAL_ERROR "a seed must give one answer:\n${first}\n${other}")
endif()
if(NOT first MATCHES "^{\n  \"samples\": 5000,\n  \"seed\": 9,\n")
    message(FATAL_ERROR "samples and seed first: ${first}")
endif()
string(JSON yield GET "${first}" yield)
string(JSON low GET "${first}" ci95 0)
string(JSON high GET "${first}" ci95 1)
string(JSON count LENGTH "${first}" figures)
string(JSON name GET "${first}" figures 0 figure)
string(JSON rate_cp TYPE "${first}" figures 1 cp)
string(JSON load_cpk TYPE "${first}" figures 3 cpk)
if(NOT count EQUAL 4 OR NOT name STREQUAL "coil diameter" OR NOT rate_cp STREQUAL "NULL"
   OR NOT load_cpk STREQUAL "NUMBER" OR low GREATER yield OR high LESS yield OR yield LESS 0.5)
    message(FATAL_ERROR "yield: ${first}")
endif()

# Extension and torsion lots: the coil diameter against DIN 2097's and DIN
# 2194's cell, the rate and the two loads (torques).
file(WRITE "${WORK}/torsion.json" "{\"type\": \"torsion\", \"fields\": {\"lh1_\": \"90\", \"lh2_\": \"180\"}}")
# DIN 2194: the coil diameter's cell; the free angle and the torques have no
# public source, and the lines say so.
run_cli(text tolerances "${WORK}/torsion.json")
if(NOT text MATCHES "\ncoil diameter [^\n]* \\(DIN 2194; [^\n]*\\)\nfree angle: no public source \\(DIN 2194\\)\n$")
    message(FATAL_ERROR "torsion: ${text}")
endif()
run_cli(text tolerances "${WORK}/torsion.json" --hold load)
if(NOT text MATCHES "\ntorque 1: no public source \\(DIN 2194\\)\ntorque 2: no public source \\(DIN 2194\\)\n$")
    message(FATAL_ERROR "torsion, load held: ${text}")
endif()
foreach(type extension torsion)
    run_cli(lot yield "${WORK}/${type}.json" --samples 3000 --format json)
    string(JSON count LENGTH "${lot}" figures)
    string(JSON coil_cp TYPE "${lot}" figures 0 cp)
    string(JSON yield GET "${lot}" yield)
    if(NOT count EQUAL 4 OR NOT coil_cp STREQUAL "NUMBER" OR yield LESS 0.2)
        message(FATAL_ERROR "${type} yield: ${lot}")
    endif()
endforeach()

# Refused: no yield for a conical spring, no grade 4, no other hold.
file(WRITE "${WORK}/conical.json" "{\"type\": \"conical\"}")
execute_process(COMMAND "${CLI}" yield "${WORK}/conical.json" RESULT_VARIABLE rc
                ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "conical yield: exit ${rc}: ${err}")
endif()
execute_process(COMMAND "${CLI}" tolerances "${WORK}/default.json" --hold rate RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
    message(FATAL_ERROR "--hold rate accepted")
endif()
execute_process(COMMAND "${CLI}" tolerances "${WORK}/default.json" --grade 4 RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
    message(FATAL_ERROR "grade 4 accepted")
endif()
