# Every test's name and comment in `ctest -N` is stable and readable: a
# parameter without a printer is shown by GoogleTest as its raw bytes
# ("GetParam() = 72-byte object <...>"), which change from run to run.
#   -DCTEST=ctest -DBUILD_DIR=the build folder
execute_process(COMMAND "${CTEST}" -N --test-dir "${BUILD_DIR}" OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${listed}")
if(raw)
  list(JOIN raw "\n" lines)
  message(FATAL_ERROR "tests named by raw bytes (give their parameter type a PrintTo):\n${lines}")
endif()
