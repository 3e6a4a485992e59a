# The compiler's fence of one layer library: with the include directories
# the library is built with, a source that includes a header of its own
# layer compiles, and a source that includes a header of a layer above or
# beside it does not, because that header is not there to find.
#
#   cmake -DCXX=<compiler> -DINCLUDE_DIRS=<dir|dir|...> -DWORK=<a scratch folder>
#         -DOWN=<a header of the layer> -DABOVE=<header|header|...> -P fence_test.cmake

cmake_minimum_required(VERSION 3.25)

foreach(required CXX INCLUDE_DIRS WORK OWN ABOVE)
    if(NOT ${required})
        message(FATAL_ERROR "fence_test: ${required} is not given")
    endif()
endforeach()

string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(include_flags "")
foreach(dir IN LISTS include_dirs)
    list(APPEND include_flags "-I${dir}")
endforeach()

file(MAKE_DIRECTORY "${WORK}")

# Compiles a source that includes `header`; sets `result` and `output` in
# the caller.
function(compile_probe header name)
    set(probe "${WORK}/${name}.cpp")
    file(WRITE "${probe}" "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${include_flags} "${probe}"
                    RESULT_VARIABLE probe_result OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_output)
    set(result "${probe_result}" PARENT_SCOPE)
    set(output "${probe_output}" PARENT_SCOPE)
endfunction()

set(failures "")
compile_probe("${OWN}" own)
if(NOT result EQUAL 0)
    string(APPEND failures "\nincluding its own \"${OWN}\" does not compile:\n${output}")
endif()

string(REPLACE "|" ";" above_headers "${ABOVE}")
set(index 0)
foreach(header IN LISTS above_headers)
    math(EXPR index "${index} + 1")
    compile_probe("${header}" above${index})
    if(result EQUAL 0)
        string(APPEND failures "\nincluding \"${header}\" compiles")
    elseif(NOT output MATCHES "No such file or directory|file not found")
        string(APPEND failures "\nincluding \"${header}\" fails, but not for a header it cannot find:\n${output}")
    else()
        string(FIND "${output}" "${header}" named)
        if(named LESS 0)
            string(APPEND failures "\nincluding \"${header}\" fails without naming it:\n${output}")
        endif()
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "fence_test: ${failures}")
endif()
list(LENGTH above_headers above_count)
message(STATUS "fence_test: \"${OWN}\" compiles, ${above_count} header(s) above it are out of reach")
