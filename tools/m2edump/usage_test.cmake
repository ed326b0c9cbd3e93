# m2edump's command line: --help and --version on standard output with
# status 0, a wrong call on standard error with status 2, an unreadable file
# with status 1.  -DM2EDUMP=program -DVERSION=x.y.z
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
