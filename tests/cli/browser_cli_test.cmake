# helivex-cli part list / part preview / browser: the part file browser
# without a window. Parts are made by the browser's own "Save As >" from
# cases; the flat part is the default part with its screen code, flat units,
# type caption, load and thickness set byte by byte.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/parts")
set(parts "${WORK}/parts")

# Runs a browser script (its JSON text) in the working directory `workdir`;
# the steps go to `out_var`.
function(run_browser out_var workdir script)
    set(script_file "${WORK}/script-${out_var}.json")
    file(WRITE "${script_file}" "${script}")
    execute_process(COMMAND "${CLI}" browser "${script_file}" --workdir "${workdir}" ${ARGN}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "browser ${out_var} failed (${rc}): ${err}\n${out}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect_in text expected what)
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what}: lacks\n${expected}\nin\n${text}")
    endif()
endfunction()

function(expect_not_in text unexpected what)
    string(FIND "${text}" "${unexpected}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${what}: must not show\n${unexpected}\nin\n${text}")
    endif()
endfunction()

function(expect_same_file a b what)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${what}: ${a} and ${b} differ")
    endif()
endfunction()

# The text of the last step of a browser run: from its last "== N " title
# to the screen.
function(last_step out_var text)
    string(FIND "${text}" "\n== screen\n" screen_at)
    string(SUBSTRING "${text}" 0 ${screen_at} steps)
    string(FIND "${steps}" "\n== " last_at REVERSE)
    string(SUBSTRING "${steps}" ${last_at} -1 step)
    set(${out_var} "${step}\n" PARENT_SCOPE)
endfunction()

# --- Parts made through the browser ------------------------------------------
# The first run writes the folder's last-part file; the others may replace it
# only because they say so.
run_browser(made "${parts}" [[
{"case": {"info": {"dwg_name": "ACME", "part_no": "4711", "rev2": "C"}, "options": {"loads": 1}},
 "actions": [{"save_tb": "two_loads"}, {"save_P": null}]}]])
run_browser(made "${parts}" [[
{"case": {"type": "torsion", "units": "metric", "options": {"loads": 0}, "decimal_places": "2",
          "fields": {"d_": "1.5", "od_": "20", "fl_": "30", "f1_": "1000", "lh1_": "90"}},
 "actions": [{"save_tb": "torsion"}, {"save_P": null}]}]] --replace-last-part)
run_browser(made "${parts}" [[
{"case": {"design_options": {"type": "compression", "find_o": 2}},
 "actions": [{"save_tb": "options"}, {"save_P": null}]}]] --replace-last-part)
run_browser(made "${parts}" [[
{"case": {"units": "metric", "options": {"eo": 1, "Op_id": true}, "material": 5,
          "fields": {"d_": "2", "od_": "15", "fl_": "40", "f1_": "50", "lh1_": "30", "f2_": "100", "lh2_": "25"}},
 "actions": [{"save_tb": "inside"}, {"save_P": null}]}]] --replace-last-part)
execute_process(COMMAND "${CLI}" part new "${parts}/flat.hvx" RESULT_VARIABLE rc)
# Offsets: flat_units 336 and screen_code 338 (int16), flat_load 156 and the
# flat thickness text 260 (float, 2.0 and 0.5), the type caption 666.
execute_process(COMMAND sh -c [[
printf '\001\000\125\000' | dd of="$1" bs=1 seek=336 conv=notrunc status=none &&
printf '\000\000\000\100' | dd of="$1" bs=1 seek=156 conv=notrunc status=none &&
printf '\000\000\000\077' | dd of="$1" bs=1 seek=260 conv=notrunc status=none &&
printf '  Cantilever Spring           ' | dd of="$1" bs=1 seek=666 conv=notrunc status=none]]
                sh "${parts}/flat.hvx" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the flat part could not be made")
endif()
file(WRITE "${parts}/damaged.hvx" "not a part record")

# --- part preview ----------------------------------------------------------
file(READ "${parts}/lastpart.hvx" last_before HEX)
set(two_loads_lines
"           -Compression Spring-
 Drawing Name  
 Company           ACME
 Part  No          4711   Rev.  C
 
 Material          Hard Drawn MB A227       
 Wire Dia           0.072
 Outside Dia.      0.872
 Free Lenght       1.230
 Active Coils       2.366
 Type Ends         Closed & Ground Ends
 
 Load 1              7.500    AT    0.995
 Load 2              18.500    AT    0.650
-- notes --
 Notes:
")
# A one-load Metric torsion spring: torque in N-mm, the free position and
# the angle in degrees as typed, two decimals as the part was saved.
set(torsion_lines
"           -Torsion Spring-
 Drawing Name  
 Company           
 Part  No             Rev.  
 
 Material          Hard Drawn MB A227       
 Wire Dia           1.50
 Outside Dia.      20.00
 Free Lenght       30.00
 Active Coils       0.90
 Type Ends         Torsion Arms
 
 Load 1              1000.00    AT    90.00
-- notes --
 Notes:
")
# Metric flat part: thickness, length and free height as stored (shown
# units); width 0.3 in, load 2 lb and deflection 0.5 in converted.
set(flat_lines
"             Cantilever Spring
 Drawing Name  
 Company           
 Part  No             Rev.  
 
 Material     Spring Steel 1095 -01
 Stock Thickness  0.500
 Stock Width          7.620
 Active Lenght       2.000
 Free Height          2.000
 Load                  8.896    AT    12.700
")
foreach(case
        "two_loads.hvx|wire|${two_loads_lines}"
        "torsion.hvx|wire|${torsion_lines}"
        "flat.hvx|flat|${flat_lines}-- notes --\n Notes:\n"
        "flat.hvx|wire|${flat_lines} \n *** Open file in Flat Entry Screen ***\n-- notes --\n Notes:\n"
        "options.hvx|wire| Design Options\n-- notes --\n Notes:\n"
        "damaged.hvx|wire| Damaged part file\n-- notes --\n\n"
        "lastpart.hvx|wire|")
    string(FIND "${case}" "|" first)
    string(SUBSTRING "${case}" 0 ${first} file)
    math(EXPR after "${first} + 1")
    string(SUBSTRING "${case}" ${after} -1 rest)
    string(FIND "${rest}" "|" second)
    string(SUBSTRING "${rest}" 0 ${second} caller)
    math(EXPR after "${second} + 1")
    string(SUBSTRING "${rest}" ${after} -1 expected)
    execute_process(COMMAND "${CLI}" part preview "${parts}/${file}" --caller ${caller}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR (NOT expected STREQUAL "" AND NOT out STREQUAL expected))
        message(FATAL_ERROR "part preview ${file} from ${caller} (${rc}):\n${out}\nexpected\n${expected}")
    endif()
endforeach()
file(READ "${parts}/lastpart.hvx" last_after HEX)
if(NOT last_before STREQUAL last_after)
    message(FATAL_ERROR "part preview changed the last-part file")
endif()

execute_process(COMMAND "${CLI}" part preview "${parts}/torsion.hvx" --caller flat --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON kind GET "${json}" kind)
string(JSON hint GET "${json}" lines 14)
if(NOT rc EQUAL 0 OR NOT kind STREQUAL "wire" OR NOT hint STREQUAL " *** Open file in Wire Entry Screen ***")
    message(FATAL_ERROR "part preview --format json: ${json}")
endif()
execute_process(COMMAND "${CLI}" part preview "${parts}/missing.hvx" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "missing.hvx: no such file")
    message(FATAL_ERROR "a missing file: ${rc} ${err}")
endif()

# --- part list -------------------------------------------------------------
file(WRITE "${parts}/.hidden.hvx" "")
file(WRITE "${parts}/notes.txt" "")
file(MAKE_DIRECTORY "${parts}/folder.hvx")
execute_process(COMMAND "${CLI}" part list "${parts}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
set(expected "damaged.hvx\tdamaged
flat.hvx\tflat\tCantilever Spring\tOpen file in Flat Entry Screen
inside.hvx\twire\t-Compression Spring-
lastpart.hvx\twire\t-Compression Spring-
options.hvx\twire\tDesign Options
torsion.hvx\twire\t-Torsion Spring-
two_loads.hvx\twire\t-Compression Spring-
")
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "part list (${rc}):\n${out}")
endif()
execute_process(COMMAND "${CLI}" part list "${parts}" --caller flat --format json
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON flat_opens GET "${json}" files 1 opens)
string(JSON wire_hint GET "${json}" files 2 other_screen)
if(NOT rc EQUAL 0 OR NOT flat_opens OR NOT wire_hint STREQUAL "Open file in Wire Entry Screen")
    message(FATAL_ERROR "part list --caller flat --format json: ${json}")
endif()
execute_process(COMMAND "${CLI}" part list "${parts}/nowhere" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "the folder cannot be read")
    message(FATAL_ERROR "part list of a missing folder: ${rc} ${err}")
endif()

# --- browser scripts ---------------------------------------------------------
# The baseline: the browser opened on the default design and nothing done.
run_browser(baseline "${WORK}/w_base" [[{"actions": []}]])
string(FIND "${baseline}" "\n== screen\n" at)
string(SUBSTRING "${baseline}" ${at} -1 baseline_screen)

# Save As "a": the last-part file written from the screen, byte for byte.
run_browser(saved "${WORK}/w_a" [[{"actions": [{"save_tb": "a"}, {"save_P": null}]}]])
expect_same_file("${WORK}/w_a/a.hvx" "${WORK}/w_a/lastpart.hvx" "Save As a")
last_step(step "${saved}")
expect_in("${step}" "-- files --\n\"a.hvx\"\n\"lastpart.hvx\"\n" "Save As lists the new file")

# A name ending in ".HVX" is kept as typed.
run_browser(saved "${WORK}/w_b" [[{"actions": [{"save_tb": "a.HVX"}, {"key": 13}]}]])
expect_same_file("${WORK}/w_b/a.HVX" "${WORK}/w_b/lastpart.hvx" "Save As a.HVX")
if(EXISTS "${WORK}/w_b/a.HVX.hvx")
    message(FATAL_ERROR "a.HVX must not gain a second extension")
endif()

# "../x" is refused with its message, "" only moves the focus; nothing is
# written in either case.
run_browser(refused "${WORK}/w_c" [[
{"actions": [{"save_tb": "../x"}, {"save_P": null}, {"save_tb": ""}, {"save_P": null}]}]])
expect_in("${refused}" "== 2 save_P\n" "the refused name")
expect_in("${refused}" "-- messages --\n\"Not a file name: ../x\"\n== 3 " "the refused name")
last_step(step "${refused}")
expect_in("${step}" "focus \"save_tb\"\n" "an empty name")
expect_in("${step}" "-- messages --\n" "an empty name")
string(REGEX MATCH "-- messages --\n\"" message_shown "${step}")
file(GLOB written RELATIVE "${WORK}/w_c" "${WORK}/w_c/*")
if(message_shown OR NOT written STREQUAL "lastpart.hvx" OR EXISTS "${WORK}/x.hvx")
    message(FATAL_ERROR "refused names must write nothing: ${written}\n${step}")
endif()

# A flat part does not open from the wire screen; the last-part file is as
# the baseline left it.
run_browser(flat "${WORK}/w_d" "{\"actions\": [{\"Dir1\": \"${parts}\"}, {\"File1\": \"flat.hvx\"}, {\"load_p\": null}]}")
last_step(step "${flat}")
expect_in("${step}" "visible true\n" "a flat part from the wire screen")
expect_in("${step}" "-- messages --\n\"Open file in Flat Entry Screen\"\n" "a flat part from the wire screen")
expect_same_file("${WORK}/w_d/lastpart.hvx" "${WORK}/w_base/lastpart.hvx" "a refused Open")

# From the flat screen: the flat part opens onto the flat fields with its
# Metric units (thickness 0.5 mm as stored), and "Part Files" opens the
# browser again, where a wire part is refused.
run_browser(flat_opened "${WORK}/w_f" "{\"caller\": \"flat\", \"actions\": [{\"Dir1\": \"${parts}\"}, {\"File1\": \"flat.hvx\"}, {\"load_p\": null}, {\"sal\": null}, {\"File1\": \"two_loads.hvx\"}, {\"load_p\": null}]}")
expect_in("${flat_opened}" "== 3 load_p\n-- browser --\nvisible false\n" "a flat part from the flat screen")
expect_in("${flat_opened}" "== 4 sal\n-- browser --\nvisible true\n" "Part Files from the flat screen")
last_step(step "${flat_opened}")
expect_in("${step}" "visible true\n" "a wire part from the flat screen")
expect_in("${step}" "-- messages --\n\"Open file in Wire Entry Screen\"\n" "a wire part from the flat screen")
foreach(expected "\nthk_ \" .5\"\n" "\nInchesf 1\n" "\n-- units --\nmetric\n" "\nflat_op 0\n")
    expect_in("${flat_opened}" "${expected}" "the flat part on the flat screen")
endforeach()
# A flat case fills the flat screen before the browser opens: its texts are
# what the last-part file holds.
run_browser(flat_typed "${WORK}/w_h" [[
{"caller": "flat", "case": {"type": "beam", "info": {"dwg_name": "Strip Co"}, "fields": {"thk_": ".012"}}}]])
foreach(expected "\nthk_ \".012\"\n" "\ndwg_name \"Strip Co\"\n" "\nflat_op 1\n" "\"company_f\": \"Strip Co\"")
    expect_in("${flat_typed}" "${expected}" "a flat case under the flat caller")
endforeach()

# Open puts the whole part on the screen: Closed/Square ends, the typed
# inside diameter, Metric units and the material's list position, which
# stays through a Save As.
execute_process(COMMAND "${CLI}" part dump "${parts}/inside.hvx" OUTPUT_VARIABLE inside_dump)
string(JSON material_no GET "${inside_dump}" material_no)
string(JSON material_text GET "${inside_dump}" material_text)
run_browser(opened "${WORK}/w_e" "{\"actions\": [{\"Dir1\": \"${parts}\"}, {\"File1\": \"inside.hvx\"}, {\"load_p\": null}, {\"sal\": null}, {\"Drive1\": 0}, {\"save_tb\": \"again\"}, {\"save_P\": null}]}")
expect_in("${opened}" "== 3 load_p\n-- browser --\nvisible false\n" "Open closes the browser")
foreach(expected "\neo 1\n" "\nOp_id true\n" "\n-- units --\nmetric\n" "\nod_ \" 15\"\n"
        "\n-- material --\n\"${material_text}\"\n" "\"material_no\": ${material_no},"
        "\"id_text\": 15.0," "\"units\": 1,")
    expect_in("${opened}" "${expected}" "Open of inside.hvx")
endforeach()
execute_process(COMMAND "${CLI}" part dump "${WORK}/w_e/again.hvx" OUTPUT_VARIABLE again_dump)
string(JSON again_material GET "${again_dump}" material_no)
if(NOT again_material EQUAL material_no)
    message(FATAL_ERROR "material_no ${material_no} became ${again_material} through Open and Save As")
endif()
expect_same_file("${WORK}/w_e/again.hvx" "${WORK}/w_e/lastpart.hvx" "Save As after Open")

# A click previews only: Exit leaves the screen and the last-part file as
# they were.
run_browser(clicked "${WORK}/w_f" "{\"actions\": [{\"Dir1\": \"${parts}\"}, {\"File1\": \"torsion.hvx\"}, {\"Command1\": null}]}" --replace-last-part)
expect_in("${clicked}" " Load 1              1000.00    AT    90.00\n" "the click previews")
string(FIND "${clicked}" "\n== screen\n" at)
string(SUBSTRING "${clicked}" ${at} -1 clicked_screen)
if(NOT clicked_screen STREQUAL baseline_screen)
    message(FATAL_ERROR "click then Exit changed the screen or the last-part file:\n${clicked_screen}")
endif()
expect_same_file("${WORK}/w_f/lastpart.hvx" "${WORK}/w_base/lastpart.hvx" "click then Exit")

# Delete: "oldlastpart.hvx" is an ordinary part; the working "lastpart.hvx"
# stays.
file(MAKE_DIRECTORY "${WORK}/w_g")
file(COPY_FILE "${parts}/two_loads.hvx" "${WORK}/w_g/oldlastpart.hvx")
run_browser(deleted "${WORK}/w_g" [[
{"actions": [{"File1": "oldlastpart.hvx"}, {"remove_p": null}, {"File1": "lastpart.hvx"}, {"remove_p": null}, {"load_p": null}]}]])
last_step(step "${deleted}")
expect_in("${step}" "-- files --\n\"lastpart.hvx\"\n-- messages --\n" "Delete")
expect_in("${step}" "visible true\n" "the working last-part file does not open")
if(EXISTS "${WORK}/w_g/oldlastpart.hvx")
    message(FATAL_ERROR "oldlastpart.hvx must be deleted")
endif()
expect_same_file("${WORK}/w_g/lastpart.hvx" "${WORK}/w_base/lastpart.hvx" "the working last-part file")

# Scripts that cannot be played end with one message and exit code 2.
foreach(bad
        "{\"actions\": [{\"File1\": \"nothing.hvx\"}]}|action 1: \"nothing.hvx\" is not in the file list"
        "{\"actions\": [{\"Command1\": null}, {\"save_P\": null}]}|action 2: the browser is closed"
        "{\"actions\": [{\"Drive9\": 1}]}|action 1: unknown control \"Drive9\""
        "{\"caller\": \"left\"}|key \"caller\" must be wire or flat"
        "{\"actions\": {}}|key \"actions\" must be a list")
    string(FIND "${bad}" "|" bar)
    string(SUBSTRING "${bad}" 0 ${bar} script)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${bad}" ${after} -1 expected)
    file(WRITE "${WORK}/bad.json" "${script}")
    execute_process(COMMAND "${CLI}" browser "${WORK}/bad.json" --workdir "${WORK}/w_bad"
                            --replace-last-part RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    expect_in("${err}" "${expected}" "bad script ${script}")
    if(NOT rc EQUAL 2)
        message(FATAL_ERROR "bad script ${script} must exit 2: ${rc}")
    endif()
endforeach()

# --format json: one object with the same steps, numbers as numbers.
file(MAKE_DIRECTORY "${WORK}/w_json")
file(COPY_FILE "${parts}/two_loads.hvx" "${WORK}/w_json/two_loads.hvx")
set(json_script [[{"actions": [{"File1": "two_loads.hvx"}, {"load_p": null}]}]])
run_browser(as_text "${WORK}/w_json" "${json_script}" --replace-last-part)
run_browser(as_json "${WORK}/w_json" "${json_script}" --replace-last-part --format json)
string(JSON step_count LENGTH "${as_json}" steps)
if(NOT step_count EQUAL 3)
    message(FATAL_ERROR "--format json: ${step_count} steps, not 3:\n${as_json}")
endif()
string(JSON action GET "${as_json}" steps 1 action)
string(JSON value GET "${as_json}" steps 1 value)
string(JSON number_type TYPE "${as_json}" steps 1 number)
if(NOT action STREQUAL "File1" OR NOT value STREQUAL "two_loads.hvx" OR NOT number_type STREQUAL "NUMBER")
    message(FATAL_ERROR "--format json step 1: ${action} ${value} ${number_type}")
endif()
# The preview of the chosen part, line for line as the text shows it.
string(JSON preview_count LENGTH "${as_json}" steps 1 preview)
if(preview_count LESS 10)
    message(FATAL_ERROR "--format json: a preview of ${preview_count} lines")
endif()
math(EXPR last_line "${preview_count} - 1")
foreach(i RANGE ${last_line})
    string(JSON line GET "${as_json}" steps 1 preview ${i})
    expect_in("${as_text}" "${line}\n" "--format json preview line ${i}")
endforeach()
string(JSON visible GET "${as_json}" steps 2 visible)
string(JSON units GET "${as_json}" screen units)
string(JSON part_no GET "${as_json}" screen fields part_no)
string(STRIP "${part_no}" part_no)
if(visible OR NOT units STREQUAL "english" OR NOT part_no STREQUAL "4711")
    message(FATAL_ERROR "--format json after Open: visible ${visible}, units ${units}, part ${part_no}")
endif()
# The last-part file's numbers are JSON numbers: the opened part's wire.
string(JSON wire_type TYPE "${as_json}" last_part wire_dia)
if(NOT wire_type STREQUAL "NUMBER")
    message(FATAL_ERROR "--format json last_part wire_dia: a ${wire_type}")
endif()
expect_in("${as_json}" "\"wire_dia\": 0.072," "--format json last_part wire_dia")
