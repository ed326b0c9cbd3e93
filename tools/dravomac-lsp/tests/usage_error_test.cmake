# dravomac-lsp with an unknown option or an operand: status 2, the problem on
# standard error, nothing on standard output.  -DPROGRAM=program
foreach(arguments IN ITEMS "--frobnicate" "file.M2S")
  execute_process(COMMAND "${PROGRAM}" ${arguments} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  INPUT_FILE /dev/null)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^dravomac-lsp: ")
    message(FATAL_ERROR "dravomac-lsp ${arguments}: exit ${rc}\nout: ${out}\nerr: ${err}")
  endif()
endforeach()
