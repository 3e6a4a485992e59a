# helivex-cli materials list|show, and a summary case naming a "grade": the
# library beside the program, the published rows in their own units, psi for
# english, the checks naming the grade's row, the legacy pane unchanged, and
# a user's bad materials file named without stopping the shipped library.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config/helivex")
set(env ${CMAKE_COMMAND} -E env "XDG_CONFIG_HOME=${WORK}/config")

function(cli out_var err_var expected_rc)
    execute_process(COMMAND ${env} "${CLI}" ${ARGN}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected_rc}: ${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# The list: every grade, no problem; by standard as text.
cli(json err 0 materials list --format json)
string(JSON count LENGTH "${json}" grades)
string(JSON problems LENGTH "${json}" problems)
if(count LESS 16 OR NOT problems EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "list: ${json} ${err}")
endif()
cli(text err 0 materials list --standard "EN 10270-1")
set(expected "EN 10270-1 SM  0.3-20 mm  static duty, medium tensile strength
EN 10270-1 DM  0.3-20 mm  dynamic duty, medium tensile strength (the SM rows)
EN 10270-1 SH  0.3-20 mm  static duty, high tensile strength
EN 10270-1 DH  0.2-20 mm  dynamic duty, high tensile strength
")
if(NOT text STREQUAL expected)
    message(FATAL_ERROR "list --standard:\n${text}")
endif()

# A published row in its own units (EN 10270-1 SM, d = 1.0 mm: 1980-2250).
cli(json err 0 materials show "EN 10270-1 SM" --d 1.0 --units metric --format json)
string(JSON rm_min GET "${json}" rm_min)
string(JSON rm_max GET "${json}" rm_max)
string(JSON unit GET "${json}" units strength)
string(JSON source GET "${json}" source)
string(JSON in_range GET "${json}" in_range)
if(NOT rm_min EQUAL 1980 OR NOT rm_max EQUAL 2250 OR NOT unit STREQUAL "N/mm2"
   OR NOT source MATCHES "mollificiomodenese" OR NOT in_range STREQUAL "ON")
    message(FATAL_ERROR "show SM at 1.0 mm: ${json}")
endif()
# In english units a ksi table gives psi, exactly (A313 302 over 0.028 to
# 0.031 in: 285-315 ksi); past the range, marked.
cli(json err 0 materials show "ASTM A313 302" --d 0.030 --units english --format json)
string(JSON rm_min GET "${json}" rm_min)
string(JSON rm_max GET "${json}" rm_max)
string(JSON unit GET "${json}" units strength)
if(NOT rm_min EQUAL 285000 OR NOT rm_max EQUAL 315000 OR NOT unit STREQUAL "psi")
    message(FATAL_ERROR "show A313 302 at 0.030 in: ${json}")
endif()
# A table that goes on from a second source, named with it: EN 10270-2
# VDSiCrV over 2.00 to 2.50 mm, 2100-2250 (the PENTHOR 964 sheet); the grade
# now lists to 2.7 mm.
cli(json err 0 materials show "EN 10270-2 VDSiCrV" --d 2.2 --units metric --format json)
string(JSON rm_min GET "${json}" rm_min)
string(JSON rm_max GET "${json}" rm_max)
string(JSON source GET "${json}" source)
string(JSON in_range GET "${json}" in_range)
if(NOT rm_min EQUAL 2100 OR NOT rm_max EQUAL 2250 OR NOT source MATCHES "PENTHOR 964"
   OR NOT in_range STREQUAL "ON")
    message(FATAL_ERROR "show VDSiCrV at 2.2 mm: ${json}")
endif()
cli(text err 0 materials list --standard "EN 10270-2")
if(NOT text MATCHES "EN 10270-2 VDSiCrV  0\\.5-2\\.7 mm  ")
    message(FATAL_ERROR "list --standard EN 10270-2:\n${text}")
endif()
cli(json err 0 materials show "EN 10270-1 SM" --d 25 --format json)
string(JSON in_range GET "${json}" in_range)
string(JSON note GET "${json}" strength_note)
if(NOT in_range STREQUAL "OFF" OR NOT note STREQUAL "EN 10270-1 SM, row d = 20 mm: Rm 1020-1150 N/mm2, outside 0.3-20 mm")
    message(FATAL_ERROR "show SM at 25 mm: ${json}")
endif()
# A size relation has no maximum.
cli(json err 0 materials show A228 --d 0.05 --format json)
string(JSON rm_max TYPE "${json}" rm_max)
string(JSON rule GET "${json}" rule)
if(NOT rm_max STREQUAL "NULL" OR NOT rule STREQUAL "relation")
    message(FATAL_ERROR "show A228: ${json}")
endif()
cli(out err 2 materials show "EN 10270-9 XX")
if(NOT err STREQUAL "helivex-cli: no grade \"EN 10270-9 XX\" in the material library\n")
    message(FATAL_ERROR "unknown grade: ${err}")
endif()

# A summary case naming a grade: the fatigue check names its row; the pane
# and the Copy text are those of the case without it.
file(WRITE "${WORK}/plain.json" "{\"date\": \"12-16-2026\"}")
file(WRITE "${WORK}/grade.json" "{\"date\": \"12-16-2026\", \"grade\": \"EN 10270-1 SM\"}")
cli(plain err 0 summary "${WORK}/plain.json" --format json)
cli(graded err 0 summary "${WORK}/grade.json" --format json)
string(JSON plain_pane GET "${plain}" pane)
string(JSON graded_pane GET "${graded}" pane)
string(JSON plain_copy GET "${plain}" copy_text)
string(JSON graded_copy GET "${graded}" copy_text)
string(JSON criterion GET "${graded}" checks 2 criterion)
string(JSON plain_criterion GET "${plain}" checks 2 criterion)
string(JSON grade GET "${graded}" grade)
if(NOT plain_pane STREQUAL graded_pane OR NOT plain_copy STREQUAL graded_copy)
    message(FATAL_ERROR "a grade changed the legacy summary")
endif()
if(NOT criterion MATCHES "\\(EN 10270-1 SM, row d = 1\\.9 mm: Rm 1770-1990 N/mm2\\)$"
   OR criterion STREQUAL plain_criterion
   OR NOT grade STREQUAL "Standard material: EN 10270-1 SM, row d = 1.9 mm: Rm 1770-1990 N/mm2")
    message(FATAL_ERROR "the checks must name the grade's row: ${criterion} / ${grade}")
endif()
file(WRITE "${WORK}/unknown.json" "{\"grade\": \"EN 10270-1 XX\"}")
cli(out err 2 summary "${WORK}/unknown.json")
if(NOT err MATCHES "key \"grade\": no grade \"EN 10270-1 XX\" in the material library")
    message(FATAL_ERROR "unknown grade in a case: ${err}")
endif()

# The user's file that does not validate: named with its line and key on
# standard error, the shipped grades all still listed; a good one adds its
# grade.
file(WRITE "${WORK}/config/helivex/materials.json" "{
  \"schema\": \"helivex-materials-1\",
  \"grades\": [{\"standard\": \"Mine\", \"name\": \"W1\"}]
}
")
cli(json err 0 materials list --format json)
string(JSON bad_count LENGTH "${json}" grades)
string(JSON problem GET "${json}" problems 0)
if(NOT bad_count EQUAL count OR NOT problem STREQUAL "${WORK}/config/helivex/materials.json:3: grades[0].units: missing"
   OR NOT err MATCHES "materials.json:3: grades\\[0\\].units: missing")
    message(FATAL_ERROR "a bad user's file: ${json} ${err}")
endif()
