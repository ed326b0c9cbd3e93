# Compiles two one-line files with one layer's include path: one including a
# header of the layer itself, which must compile, and one including a header
# of a higher layer, which must not.
#
#   cmake -DCXX=... -DINCLUDES=dir;dir -DOWN_HEADER=lex/scanner.h
#         -DHIGHER_HEADER=parse/parse.h -DWORK_DIR=... -P layer_probe.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags "-I${dir}")
endforeach()

function(compile_probe name header result_var output_var)
  file(WRITE "${WORK_DIR}/${name}.cpp" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" ${flags} "${WORK_DIR}/${name}.cpp"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

compile_probe(own "${OWN_HEADER}" own_result own_output)
if(NOT own_result EQUAL 0)
  message(FATAL_ERROR "${OWN_HEADER} does not compile with the layer's include path:\n${own_output}")
endif()
compile_probe(higher "${HIGHER_HEADER}" higher_result higher_output)
if(higher_result EQUAL 0)
  message(FATAL_ERROR "${HIGHER_HEADER} of a higher layer compiles with the layer's include path")
endif()
if(NOT higher_output MATCHES "No such file")
  message(FATAL_ERROR "${HIGHER_HEADER} failed for another reason than not being found:\n${higher_output}")
endif()
