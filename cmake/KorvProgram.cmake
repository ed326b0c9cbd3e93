# korv_install_program(TARGET "WHAT IT DOES"): installs the program TARGET with
# its manual page and its bash completion. One line per program.
#
# The manual page is made at build time by help2man from the built program's
# own --help and --version, so it never says other than the program does; the
# program runs without a display (the window program must answer both without
# one; a sanitizer build's leak report at exit is no concern of the page).
# The completion is packaging/bash-completion/TARGET.
#
# Every program so installed is listed in the global property
# KORV_INSTALLED_PROGRAMS, for the checks of the installed tree.
include_guard(GLOBAL)
include(GNUInstallDirs)

option(KORV_MAN_PAGES "Make the manual pages with help2man (needs the programs' --help and --version)" ON)
if(KORV_MAN_PAGES)
  find_program(HELP2MAN help2man REQUIRED)
  find_program(GZIP gzip REQUIRED)
endif()

function(korv_install_program target description)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(completion ${PROJECT_SOURCE_DIR}/packaging/bash-completion/${target})
  if(NOT EXISTS ${completion})
    message(FATAL_ERROR "korv_install_program(${target}): ${completion} is missing")
  endif()
  install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

  if(KORV_MAN_PAGES)
    set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
    # gzip -n: no name or time stamp in the compressed page, the same bytes
    # every build.
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0
              ${HELP2MAN} --no-info --name=${description} --output=${page} $<TARGET_FILE:${target}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${target}
      COMMENT "Manual page ${target}.1 from ${target} --help"
      VERBATIM)
    add_custom_target(${target}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()

  set_property(GLOBAL APPEND PROPERTY KORV_INSTALLED_PROGRAMS ${target})
endfunction()
