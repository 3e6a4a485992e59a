# The include check on small trees made under WORK: a tree that follows the
# layering passes, and each kind of broken include fails with its file named.
#
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<a scratch folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.25)

# A tree that follows the rule: every file below is added to each case.
set(good_files
    "core/units.h|#include <cmath>\n#include \"core/modes.h\""
    "core/modes.h|#pragma once"
    "engine/compression.cpp|#include \"engine/compression.h\"\n#include \"core/units.h\""
    "engine/compression.h|  #  include \"core/modes.h\""
    "report/summary.cpp|#include \"engine/compression.h\""
    "storage/part.cpp|#include \"core/units.h\""
    "export/dxf.cpp|#include \"report/summary.h\"\n#include \"storage/part.h\""
    "model/screen.h|#include \"report/doc.h\""
    "control/controller.cpp|#include \"model/screen.h\"\n#include \"storage/part.h\"\n// #include \"ui/view.h\""
    "ui/view.cpp|#include <QWidget>\n#include <QtCore/QObject>\n#include \"control/controller.h\""
    "cli/main.cpp|#include \"control/controller.h\"\n#include \"local.h\""
    "app/main.cpp|#include <QApplication>\n#include \"ui/view.h\"\n#include \"cli/main.h\""
    "tools/docgen.cpp|#include <QPdfWriter>"
)

# Each case: a name, the file added, and the text the failure must name
# (empty: the tree passes).
set(cases
    "follows the layering||"
    "core includes engine|core/design.h|#include \"engine/work.h\"|core/design.h"
    "engine includes report|engine/summary.cpp|#include \"report/wire_summary.h\"|engine/summary.cpp"
    "report includes storage beside it|report/report.cpp|#include \"storage/settings.h\"|report/report.cpp"
    "storage includes report beside it|storage/part.h|#include \"report/doc.h\"|storage/part.h"
    "report includes model|report/doc.h|#include \"model/platform.h\"|report/doc.h"
    "storage includes control|storage/file.cpp|#include \"control/session.h\"|storage/file.cpp"
    "model includes control|model/menu.h|#include \"control/session.h\"|model/menu.h"
    "cli includes ui beside it|cli/case.cpp|#include \"ui/view.h\"|cli/case.cpp"
    "control includes Qt|control/menu.cpp|#include <QString>|control/menu.cpp"
    "cli includes Qt|cli/dump.cpp|#include <QtCore/QJsonDocument>|cli/dump.cpp"
    "core includes Qt|core/text.h|#include <QChar>|core/text.h"
    "a folder outside the layers|extra/tool.cpp|#include \"core/units.h\"|extra"
    "an include written with blanks|engine/y.h|  #  include  \"control/session.h\"|engine/y.h"
    "an include from no layer|engine/x.cpp|#include \"vendor/lib.h\"|engine/x.cpp"
    "a file outside every folder|loose.cpp|int x = 0|loose.cpp"
    "the storage exception is one include only|storage/part_file.h|#include \"model/screen.h\"|storage/part_file.h"
)

set(failures "")  # a text: the outputs hold semicolons
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(LENGTH fields field_count)
    list(GET fields 0 name)
    set(added_file "")
    set(added_text "")
    set(must_name "")
    if(field_count GREATER 1)
        list(GET fields 1 added_file)
    endif()
    if(field_count GREATER 2)
        list(GET fields 2 added_text)
    endif()
    if(field_count GREATER 3)
        list(GET fields 3 must_name)
    endif()

    math(EXPR index "${index} + 1")
    set(tree "${WORK}/tree${index}")
    file(REMOVE_RECURSE "${tree}")
    foreach(entry IN LISTS good_files)
        string(FIND "${entry}" "|" bar)
        string(SUBSTRING "${entry}" 0 ${bar} path)
        math(EXPR start "${bar} + 1")
        string(SUBSTRING "${entry}" ${start} -1 text)
        string(REPLACE "\\n" "\n" text "${text}")
        file(WRITE "${tree}/${path}" "${text}\n")
    endforeach()
    if(added_file)
        file(WRITE "${tree}/${added_file}" "${added_text}\n")
    endif()

    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(must_name STREQUAL "")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n${name}: the check failed on a tree that follows the rule:\n${output}")
        endif()
    elseif(result EQUAL 0)
        string(APPEND failures "\n${name}: the check passed")
    elseif(NOT output MATCHES "break the layering")
        string(APPEND failures "\n${name}: the check failed without naming the layering:\n${output}")
    else()
        string(FIND "${output}" "${must_name}" named)
        if(named LESS 0)
            string(APPEND failures "\n${name}: the failure does not name ${must_name}:\n${output}")
        endif()
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases case_count)
message(STATUS "check_layers: ${case_count} trees judged as expected")
