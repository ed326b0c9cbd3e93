# For the script tests (cmake -P): an empty scratch folder holding a
# KORV2D.BEF that korvbef built from a readable list.
#   korv_scratch_with_definitions(WORK_DIR KORVBEF LIST)
function(korv_scratch_with_definitions work_dir korvbef list)
  file(REMOVE_RECURSE "${work_dir}")
  file(MAKE_DIRECTORY "${work_dir}")
  execute_process(COMMAND "${korvbef}" build "${list}" KORV2D.BEF
                  WORKING_DIRECTORY "${work_dir}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "korvbef build ${list}: exit ${rc}\n${err}")
  endif()
endfunction()
