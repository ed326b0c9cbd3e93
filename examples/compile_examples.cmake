# The bundled example macros as a user compiles them: KORV2D.BEF built with
# korvbef from KORV2D.txt beside dravomac, then every example compiled in
# that folder, each expected to succeed with its compiled file made.
#   -DKORVBEF=program -DDRAVOMAC=program -DEXAMPLES=this folder
#   -DWORK_DIR=scratch folder
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_definitions.cmake")
korv_scratch_with_definitions("${WORK_DIR}" "${KORVBEF}" "${EXAMPLES}/KORV2D.txt")

# dravomac reads KORV2D.BEF from its own folder.
file(COPY "${DRAVOMAC}" DESTINATION "${WORK_DIR}")
get_filename_component(program "${DRAVOMAC}" NAME)
file(GLOB sources "${EXAMPLES}/*.M2S" "${EXAMPLES}/*.DLL")
file(COPY ${sources} DESTINATION "${WORK_DIR}")

file(GLOB examples RELATIVE "${EXAMPLES}" "${EXAMPLES}/*.M2S")
list(LENGTH examples count)
if(count LESS 3)
  message(FATAL_ERROR "only ${count} example macros in ${EXAMPLES}")
endif()
foreach(example IN LISTS examples)
  get_filename_component(base "${example}" NAME_WE)
  execute_process(COMMAND "${WORK_DIR}/${program}" "${base}" WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES " interpretieren ok\n")
    message(FATAL_ERROR "dravomac ${base}: exit ${rc}\n${out}${err}")
  endif()
  if(NOT EXISTS "${WORK_DIR}/${base}.M2E" AND NOT EXISTS "${WORK_DIR}/${base}.MBE")
    message(FATAL_ERROR "dravomac ${base} made no compiled file")
  endif()
  message(STATUS "${base}: ok")
endforeach()
