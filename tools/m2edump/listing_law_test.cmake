# For every macro of the given folders: compiled with dravomac (beside the
# definition file made by korvbef), `m2edump --listing` of the compiled file
# prints exactly the KORV2D.INT the compiler wrote for it. Every file a run
# with status 0 writes (also the bare Kennung of a source without a macro,
# whose listing is empty) is dumped with status 0. A run that failed after
# its listing leaves "$$$.M2E", which is checked the same way.
#   -DKORVBEF= -DDRAVOMAC= -DM2EDUMP= -DDEFINITIONS=list.txt
#   -DSOURCES=glob|glob|... -DWORK_DIR=scratch folder
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scratch_definitions.cmake")
korv_scratch_with_definitions("${WORK_DIR}" "${KORVBEF}" "${DEFINITIONS}")
file(COPY "${DRAVOMAC}" DESTINATION "${WORK_DIR}")
get_filename_component(program "${DRAVOMAC}" NAME)

string(REPLACE "|" ";" patterns "${SOURCES}")
set(sources)
foreach(pattern IN LISTS patterns)
  file(GLOB found "${pattern}")
  list(APPEND sources ${found})
endforeach()

set(succeeded 0)
set(failed_listed 0)
foreach(source IN LISTS sources)
  get_filename_component(base "${source}" NAME_WE)
  get_filename_component(folder "${source}" DIRECTORY)
  file(REMOVE "${WORK_DIR}/KORV2D.INT" "${WORK_DIR}/$$$.M2E" "${WORK_DIR}/${base}.M2E"
       "${WORK_DIR}/${base}.MBE")
  file(COPY "${source}" DESTINATION "${WORK_DIR}")
  if(EXISTS "${folder}/${base}.DLL")
    file(COPY "${folder}/${base}.DLL" DESTINATION "${WORK_DIR}")
  endif()
  execute_process(COMMAND "${WORK_DIR}/${program}" "${base}" WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(compiled "${WORK_DIR}/${base}.M2E")
    if(EXISTS "${WORK_DIR}/${base}.MBE")
      set(compiled "${WORK_DIR}/${base}.MBE")
    endif()
  else()
    set(compiled "${WORK_DIR}/$$$.M2E")
  endif()
  file(SIZE "${WORK_DIR}/KORV2D.INT" listing_size)
  if(listing_size EQUAL 0 AND NOT rc EQUAL 0)
    continue()  # the parser gave up: no listing to compare
  endif()

  execute_process(COMMAND "${M2EDUMP}" --listing "${compiled}"
                  OUTPUT_FILE "${WORK_DIR}/dumped.INT" ERROR_VARIABLE err RESULT_VARIABLE dump_rc)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/dumped.INT"
                          "${WORK_DIR}/KORV2D.INT" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${source}: m2edump --listing differs from KORV2D.INT (see ${WORK_DIR})\n${err}")
  endif()
  if(rc EQUAL 0)
    # a finished compiled file is whole: no message, status 0, also for the
    # full dump
    execute_process(COMMAND "${M2EDUMP}" "${compiled}" OUTPUT_QUIET ERROR_VARIABLE full_err
                    RESULT_VARIABLE full_rc)
    if(NOT dump_rc EQUAL 0 OR NOT err STREQUAL "" OR NOT full_rc EQUAL 0 OR NOT full_err STREQUAL "")
      message(FATAL_ERROR "${source}: m2edump of ${compiled}: exit ${dump_rc}/${full_rc}\n${err}${full_err}")
    endif()
    math(EXPR succeeded "${succeeded} + 1")
  else()
    math(EXPR failed_listed "${failed_listed} + 1")
  endif()
endforeach()
message(STATUS "${succeeded} compiled macros and ${failed_listed} failed runs' files listed alike")
if(succeeded LESS 5)
  message(FATAL_ERROR "only ${succeeded} macros compiled")
endif()
