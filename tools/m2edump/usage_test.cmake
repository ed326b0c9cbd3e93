# m2edump's command line: --help and --version on standard output with
# status 0, a wrong call on standard error with status 2, an unreadable file
# with status 1; only regular files up to the largest compiled macro are
# read; on a terminal controls are shown as escapes, elsewhere the bytes.
#   -DM2EDUMP=program -DVERSION=x.y.z -DWORK_DIR=scratch folder
function(expect_run expected_rc out_regex err_regex)
  execute_process(COMMAND "${M2EDUMP}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc OR NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
    message(FATAL_ERROR "m2edump ${ARGN}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

expect_run(0 "^Aufruf: m2edump \\[--listing\\] DATEI\n" "^$" --help)
expect_run(0 "^m2edump ${VERSION}\nCopyright \\(C\\) [0-9]+ Korv-Software\n$" "^$" --version)
expect_run(2 "^$" "^m2edump: keine Datei angegeben\nAufruf: m2edump")
expect_run(2 "^$" "^m2edump: unbekannte Option --list\nAufruf: m2edump" --list X.M2E)
expect_run(2 "^$" "^m2edump: nur eine Datei bitte\nAufruf: m2edump" A.M2E B.M2E)
expect_run(1 "^$" "^m2edump: /nonexistent/ANL.M2E: kann nicht gelesen werden \\(No such file or directory\\)\n$"
           /nonexistent/ANL.M2E)
expect_run(1 "^$" "^m2edump: /: kann nicht gelesen werden \\(Is a directory\\)\n$" /)

# No FIFO (it would block), no device (it would never end); the size is
# checked before anything is read: a sparse file of the largest size gets as
# far as its Kennung, one a byte longer is refused naming the limit.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND mkfifo "${WORK_DIR}/fifo" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
expect_run(1 "^$" "^m2edump: ${WORK_DIR}/fifo: kann nicht gelesen werden \\(keine reguläre Datei\\)\n$"
           "${WORK_DIR}/fifo")
expect_run(1 "^$" "^m2edump: /dev/zero: kann nicht gelesen werden \\(keine reguläre Datei\\)\n$" /dev/zero)
execute_process(COMMAND truncate -s 2147483647 "${WORK_DIR}/largest.M2E")
execute_process(COMMAND truncate -s 2147483648 "${WORK_DIR}/too_large.M2E")
expect_run(1 "^$" "^m2edump: ${WORK_DIR}/largest.M2E: Byte 0: keine übersetzte Makrodatei"
           "${WORK_DIR}/largest.M2E")
expect_run(1 "^$" "^m2edump: ${WORK_DIR}/too_large.M2E: zu groß \\(2147483648 Bytes; ein übersetztes Makro hat höchstens 2147483647 Bytes\\)\n$"
           "${WORK_DIR}/too_large.M2E")
file(REMOVE "${WORK_DIR}/largest.M2E" "${WORK_DIR}/too_large.M2E")

# A compiled macro titled ESC ] 0 ; X BEL: raw on a terminal it would retitle
# the window. Into a pipe its listing keeps the bytes; on a terminal (made
# by script) they are escapes.
set(escape_macro "${WORK_DIR}/ESC.M2E")
# "M2E ", version 8 and five zero longs, TITEL (951) 0 6 with the text's
# UTF-16 units, MAKEND (501).
set(bytes 4d 32 45 20  08 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00
          b7 03 00 00  00 00 00 00  06 00 00 00  1b 00 5d 00 30 00 3b 00 58 00 07 00  f5 01 00 00)
list(TRANSFORM bytes PREPEND "\\x")
string(JOIN "" format ${bytes})
execute_process(COMMAND printf "${format}" OUTPUT_FILE "${escape_macro}")
string(ASCII 27 esc)
string(ASCII 7 bel)
expect_run(0 "TITEL           951      0      6 ${esc}]0;X${bel}\nMAKEND" "^$" --listing "${escape_macro}")
execute_process(COMMAND script -qec "'${M2EDUMP}' --listing '${escape_macro}'" /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "TITEL           951      0      6 \\\\x1b]0;X\\\\x07\r?\nMAKEND"
   OR out MATCHES "[${esc}${bel}]")
  message(FATAL_ERROR "m2edump --listing on a terminal: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
