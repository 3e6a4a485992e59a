# helivex-cli part new / part dump: the default part written by the CLI is the
# golden file, and its dump shows the stored values under their names.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CLI}" part new "${WORK}/new.hvx" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "part new failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/new.hvx" "${GOLDEN}/default_part.hvx"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "part new does not write the golden default part")
endif()

execute_process(COMMAND "${CLI}" part dump "${WORK}/new.hvx" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "part dump failed: ${rc}")
endif()
foreach(expected
        "\"spring_type\": 1,"
        "\"material_text\": \"Hard Drawn MB A227_02\","
        "\"wire_dia\": 0.072,"
        "\"height_1\": 0.995,"
        "\"user_initial_tension\": -0.65,"
        "\"id_text\": -1.0,"
        "\"flat_thk_text\": 0.008,"
        "\"printer_font_size\": \"12\","
        "\"decimal_places\": 3,"
        "\"dwg_notes\": \" Notes:\","
        "\"part_file_name\": \"lastpart.hvx\","
        "\"reserved_136\": \"00000000\",")
    string(FIND "${dump}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "part dump lacks ${expected}:\n${dump}")
    endif()
endforeach()

file(WRITE "${WORK}/short.hvx" "too short")
execute_process(COMMAND "${CLI}" part dump "${WORK}/short.hvx" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "not a part file")
    message(FATAL_ERROR "a short file must be refused: ${rc} ${err}")
endif()

# A part file that cannot be written: exit 1, the file, the reason and the
# folder on standard error, and nothing left behind.
execute_process(COMMAND "${CLI}" part new "${WORK}/no-such-folder/new.hvx"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err STREQUAL
   "helivex-cli: new.hvx: The design could not be saved in ${WORK}/no-such-folder: No such file or directory.\n")
    message(FATAL_ERROR "a failed write must exit 1 with its message: ${rc} ${err}")
endif()
if(EXISTS "${WORK}/no-such-folder")
    message(FATAL_ERROR "a failed write must leave nothing")
endif()
