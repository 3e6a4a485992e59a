# A user's files under the faults a probe found, end to end through
# helivex-cli and `helivex --render-sheet`:
#   PART=reads   every reader × deep JSON, /dev/zero, /dev/urandom, a FIFO, a
#                folder, a file over the size limit: one line, its exit code,
#                at once;
#   PART=writes  every writer on a full file system (a file-size limit of 0
#                with SIGXFSZ ignored): one line naming the file and its
#                folder, exit 1, the old file byte for byte;
#   PART=others  the browser script and the user's last-part file, backups
#                at start-up, and the smaller cases.
# Each command runs under a time limit, so a reader that hangs fails the
# test instead of stalling it. Every row is printed as it passes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the command in ARGN under the time limit.
function(run_limited rc_var out_var err_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                    TIMEOUT 30)
    set(${rc_var} "${rc}" PARENT_SCOPE)
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# The command in ARGN ends with exit code `rc` and `count` lines on standard
# error that hold `expected`, nothing on standard output.
function(expect_lines row rc count expected)
    run_limited(got out err ${ARGN})
    # The offscreen platform's own notice when a window is shown is not ours.
    string(REPLACE "This plugin does not support propagateSizeHints()\n" "" err "${err}")
    string(FIND "${err}" "${expected}" at)
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lines)
    if(NOT got STREQUAL "${rc}" OR at EQUAL -1 OR NOT lines EQUAL count OR NOT out STREQUAL "")
        message(FATAL_ERROR "${row}: expected exit ${rc} and ${count} line(s) with "
                            "\"${expected}\", got ${got}:\n${err}${out}")
    endif()
    string(STRIP "${err}" line)
    string(REPLACE "\n" " / " line "${line}")
    message(STATUS "| ${row} | ${got} | ${line} |")
endfunction()

function(expect_one_line row rc expected)
    expect_lines("${row}" "${rc}" 1 "${expected}" ${ARGN})
endfunction()

function(expect_same_bytes file expected_text row)
    file(READ "${file}" got)
    if(NOT got STREQUAL "${expected_text}")
        message(FATAL_ERROR "${row}: ${file} changed")
    endif()
endfunction()

function(expect_names folder expected row)
    file(GLOB names RELATIVE "${folder}" "${folder}/*" "${folder}/.*")
    list(SORT names)
    if(NOT names STREQUAL "${expected}")
        message(FATAL_ERROR "${row}: ${folder} holds \"${names}\", expected \"${expected}\"")
    endif()
endfunction()

set(template "${TEMPLATES}/arx_comp.DXF")
file(WRITE "${WORK}/default.json" "{}")
# The program without a display, and with a runtime folder of its own so
# that Qt has nothing to warn about on standard error.
file(MAKE_DIRECTORY "${WORK}/runtime")
file(CHMOD "${WORK}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# (env(1) execs the program and so keeps an ignored SIGXFSZ ignored; cmake -E
# env would set it back to its default.)
find_program(ENV_PROGRAM env REQUIRED)
set(program "${ENV_PROGRAM}" QT_QPA_PLATFORM=offscreen "XDG_RUNTIME_DIR=${WORK}/runtime"
            "HOME=${WORK}/home" "${PROGRAM}")

if(PART STREQUAL "reads")
    # 100,000 levels in each place a case or a script takes JSON.
    string(REPEAT "[" 100000 open)
    string(REPEAT "]" 100000 close)
    set(deep "${open}1${close}")
    file(WRITE "${WORK}/deep_top.json" "${deep}")
    file(WRITE "${WORK}/deep_fields.json" "{\"fields\": {\"d_\": ${deep}}}")
    file(WRITE "${WORK}/deep_sheet.json" "{\"sheet\": {\"boxes\": ${deep}}}")
    file(WRITE "${WORK}/deep_case.json" "{\"case\": ${deep}}")
    file(WRITE "${WORK}/deep_case_fields.json" "{\"case\": {\"fields\": ${deep}}}")
    file(WRITE "${WORK}/deep_action.json" "{\"actions\": [{\"save_tb\": ${deep}}]}")
    string(REPEAT " " 1048576 spaces)
    file(WRITE "${WORK}/big.json" "{}${spaces}")  # 1 MiB and 2 bytes
    execute_process(COMMAND mkfifo "${WORK}/fifo" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "mkfifo failed: ${rc}")
    endif()
    file(MAKE_DIRECTORY "${WORK}/folder")

    set(not_regular "is not a regular file")
    set(special_inputs
        "/dev/zero|${not_regular}" "/dev/urandom|${not_regular}" "${WORK}/fifo|${not_regular}"
        "${WORK}/folder|is a folder" "${WORK}/big.json|is larger than 1 MiB")
    set(deep_text "nests deeper than 64 levels")
    set(case_inputs ${special_inputs} "${WORK}/deep_top.json|${deep_text}"
                    "${WORK}/deep_fields.json|${deep_text}")
    set(sheet_inputs ${case_inputs} "${WORK}/deep_sheet.json|${deep_text}")
    set(script_inputs ${special_inputs} "${WORK}/deep_top.json|${deep_text}"
                      "${WORK}/deep_case.json|${deep_text}"
                      "${WORK}/deep_case_fields.json|${deep_text}"
                      "${WORK}/deep_action.json|${deep_text}")

    message(STATUS "| input × command | exit | message |")
    foreach(command summary explore sheet dxf render browser)
        if(command STREQUAL "browser")
            set(inputs ${script_inputs})
        elseif(command STREQUAL "sheet" OR command STREQUAL "dxf" OR command STREQUAL "render")
            set(inputs ${sheet_inputs})
        else()
            set(inputs ${case_inputs})
        endif()
        if(command STREQUAL "render" AND NOT PROGRAM)
            message(STATUS "SKIPPED rows: helivex --render-sheet (no GUI program in this build)")
            continue()
        endif()
        foreach(input IN LISTS inputs)
            string(REPLACE "|" ";" input "${input}")
            list(GET input 0 file)
            list(GET input 1 reason)
            get_filename_component(name "${file}" NAME)
            if(command STREQUAL "dxf")
                set(args "${CLI}" dxf "${file}" --template "${template}" --out "${WORK}/out.DXF")
            elseif(command STREQUAL "render")
                set(args ${program} --render-sheet "${file}" "${WORK}/out.png")
            elseif(command STREQUAL "browser")
                set(args "${CLI}" browser "${file}" --workdir "${WORK}/browser")
            else()
                set(args "${CLI}" ${command} "${file}")
            endif()
            expect_one_line("${name} × ${command}" 2 "${file}: ${reason}" ${args})
        endforeach()
    endforeach()
    # Nothing was written by any of them.
    foreach(never "${WORK}/out.DXF" "${WORK}/out.png" "${WORK}/browser/lastpart.hvx")
        if(EXISTS "${never}")
            message(FATAL_ERROR "a refused read wrote ${never}")
        endif()
    endforeach()

    # Templates: 16 MiB at most. `template check` refuses with exit 2; an
    # export by such a template fails as any template that cannot be read
    # (exit 1), naming the template's own folder.
    string(REPEAT "${spaces}" 16 sixteen)
    file(WRITE "${WORK}/big.DXF" "${sixteen}0")  # 16 MiB and a byte
    set(template_inputs ${special_inputs})
    list(FILTER template_inputs EXCLUDE REGEX "big.json")
    list(APPEND template_inputs "${WORK}/big.DXF|is larger than 16 MiB")
    foreach(input IN LISTS template_inputs)
        string(REPLACE "|" ";" input "${input}")
        list(GET input 0 file)
        list(GET input 1 reason)
        get_filename_component(name "${file}" NAME)
        get_filename_component(folder "${file}" DIRECTORY)
        expect_one_line("${name} × template check" 2 "${file}: ${reason}" "${CLI}" template
                        check "${file}" --type compression)
        expect_one_line("${name} × dxf --template" 1
                        "The DXF template ${name} in ${folder} ${reason}. No DXF file was written."
                        "${CLI}" dxf "${WORK}/default.json" --template "${file}" --out
                        "${WORK}/out.DXF")
    endforeach()
    # Standard input when asked for ("-"): read up to the same limit.
    foreach(input "/dev/zero|is larger than 1 MiB" "${WORK}/deep_top.json|${deep_text}"
                  "${WORK}/default.json|read")
        string(REPLACE "|" ";" input "${input}")
        list(GET input 0 file)
        list(GET input 1 reason)
        execute_process(COMMAND "${CLI}" summary - INPUT_FILE "${file}" RESULT_VARIABLE rc
                        OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
        get_filename_component(name "${file}" NAME)
        if(reason STREQUAL "read")
            if(NOT rc EQUAL 0 OR NOT out MATCHES "Active Coils")
                message(FATAL_ERROR "summary - < ${name}: ${rc} ${err}${out}")
            endif()
        elseif(NOT rc EQUAL 2 OR NOT err STREQUAL "helivex-cli: -: ${reason}\n")
            message(FATAL_ERROR "summary - < ${name}: ${rc} ${err}")
        endif()
        string(STRIP "${err}" line)
        message(STATUS "| ${name} × summary - (standard input) | ${rc} | ${line} |")
    endforeach()
    # A part file is one record: /dev/zero and a FIFO are refused as before.
    foreach(file /dev/zero "${WORK}/fifo")
        expect_one_line("${file} × summary --part" 2 "not a part file" "${CLI}" summary --part
                        "${file}")
    endforeach()

elseif(PART STREQUAL "writes")
    # The file-size limit stands for a full disk; without bash, or where the
    # limit does not hold, the table is skipped and says so.
    find_program(BASH bash)
    set(limited "${BASH}" -c "trap '' XFSZ && ulimit -f 0 && exec \"$@\"" limited)
    if(BASH)
        execute_process(COMMAND ${limited} "${CMAKE_COMMAND}" -E echo_append x
                        OUTPUT_FILE "${WORK}/probe" RESULT_VARIABLE rc)
        file(SIZE "${WORK}/probe" probe_size)
    endif()
    if(NOT BASH OR probe_size GREATER 0)
        message(STATUS "SKIPPED: no file-size limit can be set here (ulimit -f 0), and no small "
                       "file system can be mounted")
        return()
    endif()
    file(MAKE_DIRECTORY "${WORK}/full")
    set(old "the user's old file, which must stay whole")
    set(names old.hvx old.DXF)
    if(PROGRAM)
        list(APPEND names old.png old.pdf)
    else()
        message(STATUS "SKIPPED rows: PDF and PNG (no GUI program in this build)")
    endif()
    message(STATUS "| file on a full disk | exit | message |")
    foreach(name IN LISTS names)
        set(target "${WORK}/full/${name}")
        file(WRITE "${target}" "${old}")
        # The message names the file and its folder, and says why.
        set(lines 1)
        if(name STREQUAL "old.hvx")
            set(command "${CLI}" part new "${target}")
            set(expected "old.hvx: The design could not be saved in ${WORK}/full: File too large.")
        elseif(name STREQUAL "old.DXF")
            set(command "${CLI}" dxf "${WORK}/default.json" --template "${template}" --out
                        "${target}")
            set(expected "old.DXF could not be written in ${WORK}/full (File too large)")
        elseif(name STREQUAL "old.png")
            set(command ${program} --render-sheet "${WORK}/default.json" "${target}")
            set(expected "old.png could not be written in ${WORK}/full (File too large)")
        else()
            # The printer itself meets the full disk first: its own message,
            # then the file's.
            set(command ${program} --render-sheet "${WORK}/default.json" "${target}")
            set(expected "The PDF file old.pdf could not be written in ${WORK}/full")
            set(lines 2)
        endif()
        expect_lines("${name}" 1 ${lines} "${expected}" ${limited} ${command})
        expect_same_bytes("${target}" "${old}" "${name}")
        expect_names("${WORK}/full" "${name}" "${name}: no temporary file is left")
        file(REMOVE "${target}")
    endforeach()

elseif(PART STREQUAL "others")
    # --- The browser script and the user's own last-part file ---------------
    file(MAKE_DIRECTORY "${WORK}/user")
    execute_process(COMMAND "${CLI}" part new "${WORK}/user/lastpart.hvx")
    file(READ "${WORK}/user/lastpart.hvx" users_part HEX)
    file(WRITE "${WORK}/script.json" "{\"actions\": []}")
    foreach(kind valid damaged)
        if(kind STREQUAL "damaged")
            file(WRITE "${WORK}/user/lastpart.hvx" "not a part")
            file(READ "${WORK}/user/lastpart.hvx" users_part HEX)
        endif()
        expect_one_line("browser × a ${kind} lastpart.hvx" 2
                        "${WORK}/user/lastpart.hvx: already there; the script would replace it"
                        "${CLI}" browser "${WORK}/script.json" --workdir "${WORK}/user")
        file(READ "${WORK}/user/lastpart.hvx" now HEX)
        if(NOT now STREQUAL users_part)
            message(FATAL_ERROR "the refused script changed the ${kind} lastpart.hvx")
        endif()
        expect_names("${WORK}/user" "lastpart.hvx" "the refused script")
    endforeach()
    run_limited(rc out err "${CLI}" browser "${WORK}/script.json" --workdir "${WORK}/user"
                --replace-last-part)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "== last-part file\n{")
        message(FATAL_ERROR "--replace-last-part: ${rc} ${err}${out}")
    endif()
    message(STATUS "| browser --replace-last-part | ${rc} | the script's design replaces it |")

    # --- Three damaged starts keep three backups -----------------------------
    if(PROGRAM)
        file(MAKE_DIRECTORY "${WORK}/starts")
        foreach(start 1 2 3)
            file(WRITE "${WORK}/starts/lastpart.hvx" "damaged ${start}")
            if(start EQUAL 1)
                set(kept "lastpart.hvx.bad")
            else()
                math(EXPR n "${start} - 1")
                set(kept "lastpart.hvx.bad.${n}")
            endif()
            # Offscreen, --quit-after-start ends on its own though a message
            # is shown: it goes to standard error.
            expect_lines("start ${start} with a damaged lastpart.hvx" 0 2
                         "The old file was kept as ${kept}." ${program} --quit-after-start
                         --no-splash-wait --workdir "${WORK}/starts")
            expect_same_bytes("${WORK}/starts/${kept}" "damaged ${start}" "start ${start}")
        endforeach()
        expect_same_bytes("${WORK}/starts/lastpart.hvx.bad" "damaged 1" "after three starts")
        expect_same_bytes("${WORK}/starts/lastpart.hvx.bad.1" "damaged 2" "after three starts")
    else()
        message(STATUS "SKIPPED rows: damaged starts (no GUI program in this build)")
    endif()

    # --- The smaller cases ---------------------------------------------------
    file(MAKE_DIRECTORY "${WORK}/saves")
    file(MAKE_DIRECTORY "${WORK}/saves/zz")
    string(REPEAT "n" 222 long_name)
    file(WRITE "${WORK}/nul.json"
         "{\"actions\": [{\"Dir1\": \"zz\\u0000b\"}, {\"save_tb\": \"x\"}, {\"save_P\": null}]}")
    run_limited(rc out err "${CLI}" browser "${WORK}/nul.json" --workdir "${WORK}/saves")
    string(FIND "${out}" "\"Not a folder name: zz?b\"" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1 OR NOT EXISTS "${WORK}/saves/x.hvx")
        message(FATAL_ERROR "a folder name with a NUL: ${rc} ${err}${out}")
    endif()
    message(STATUS "| Dir1 \"zz\\u0000b\" then Save As | ${rc} | Not a folder name: zz?b; x.hvx saved in the folder shown |")
    file(WRITE "${WORK}/long.json"
         "{\"actions\": [{\"save_tb\": \"${long_name}\"}, {\"save_P\": null}]}")
    run_limited(rc out err "${CLI}" browser "${WORK}/long.json" --workdir "${WORK}/saves"
                --replace-last-part)
    string(FIND "${out}" "\"Not a file name: longer than 225 bytes with its extension\"" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "a name of 226 bytes: ${rc} ${err}${out}")
    endif()
    message(STATUS "| Save As a name of 226 bytes | ${rc} | Not a file name: longer than 225 bytes with its extension |")

    # A template in another folder than the output: its own folder is named.
    file(MAKE_DIRECTORY "${WORK}/tpl")
    file(MAKE_DIRECTORY "${WORK}/out")
    file(WRITE "${WORK}/out/COMP.DXF" "old output")
    file(WRITE "${WORK}/tpl/empty.DXF" "")
    expect_one_line("an empty template" 1
                    "The DXF template empty.DXF in ${WORK}/tpl is empty. No DXF file was written."
                    "${CLI}" dxf "${WORK}/default.json" --template "${WORK}/tpl/empty.DXF" --out
                    "${WORK}/out/COMP.DXF")
    expect_one_line("a missing template" 1
                    "The DXF template none.DXF was not found in ${WORK}/tpl."
                    "${CLI}" dxf "${WORK}/default.json" --template "${WORK}/tpl/none.DXF" --out
                    "${WORK}/out/COMP.DXF")
    expect_same_bytes("${WORK}/out/COMP.DXF" "old output" "failed exports")
    # An empty argument does not survive a CMake list: the shell passes it.
    find_program(SH sh REQUIRED)
    expect_one_line("--out ''" 2 "--out \"\" names no file" "${SH}" -c
                    "exec \"$0\" dxf \"$1\" --template \"$2\" --out ''" "${CLI}"
                    "${WORK}/default.json" "${template}")
    expect_one_line("explore --d-range 1e-320:1e-300:5" 2
                    "no diameter of the range shows in four decimals" "${CLI}" explore
                    "${WORK}/default.json" --d-range 1e-320:1e-300:5)
    run_limited(rc out err "${CLI}" explore "${WORK}/default.json" --od-range 0.5:1e308:5)
    string(FIND "${out}" ",cannot be computed," computed_at)
    string(FIND "${out}" ",long life" long_at)
    string(REGEX MATCH ",cannot be computed,[^\n]*long life" wrong "${out}")
    if(NOT rc EQUAL 0 OR computed_at EQUAL -1 OR long_at EQUAL -1 OR wrong)
        message(FATAL_ERROR "explore --od-range 0.5:1e308:5: ${rc} ${err}\n${out}")
    endif()
    message(STATUS "| explore --od-range 0.5:1e308:5 | ${rc} | rows that cannot be computed have no life class |")

    # The temporary file of a killed write (its process is gone) is removed
    # when the tool next writes in that folder; another process's is kept.
    file(WRITE "${WORK}/saves/.old.hvx.tmp4194304-0-1" "killed")
    file(WRITE "${WORK}/saves/.old.hvx.tmp1-0-1" "still running")
    run_limited(rc out err "${CLI}" part new "${WORK}/saves/new.hvx")
    if(NOT rc EQUAL 0 OR EXISTS "${WORK}/saves/.old.hvx.tmp4194304-0-1"
       OR NOT EXISTS "${WORK}/saves/.old.hvx.tmp1-0-1")
        message(FATAL_ERROR "part new and the temporary files of killed writes: ${rc} ${err}")
    endif()
    message(STATUS "| part new beside a killed write's temporary file | ${rc} | removed |")
else()
    message(FATAL_ERROR "PART must be reads, writes or others")
endif()
