# korv_install_program(TARGET "WHAT IT DOES" [GERMAN_HELP]): installs the
# program TARGET with its manual page and its bash completion. One line per
# program.
#
# The manual page is made at build time by help2man from the built program's
# own --help and --version, so it never says other than the program does; the
# program runs without a display (the window program must answer both without
# one; a sanitizer build's leak report at exit is no concern of the page).
# GERMAN_HELP: the program's --help begins "Aufruf: PROGRAM ..." with further
# forms on "  oder: PROGRAM ..." lines, as German GNU programs do. help2man
# then runs in a German locale made in the build folder (the machine need not
# have one), where it takes those lines for the page's synopsis and heads the
# page's sections in German, the language of the help itself.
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

# The German locale help2man reads a GERMAN_HELP program's --help in, made
# once for all such programs (from the locales package's sources).
function(korv_german_help_locale out_dir)
  set(dir ${CMAKE_BINARY_DIR}/help2man-locale)
  set(${out_dir} ${dir} PARENT_SCOPE)
  if(TARGET korv_german_help_locale)
    return()
  endif()
  find_program(LOCALEDEF localedef REQUIRED)
  add_custom_command(
    OUTPUT ${dir}/de_DE.UTF-8/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${dir}/de_DE.UTF-8
    COMMENT "German locale for the manual pages of programs with German help"
    VERBATIM)
  add_custom_target(korv_german_help_locale DEPENDS ${dir}/de_DE.UTF-8/LC_CTYPE)
endfunction()

function(korv_install_program target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "GERMAN_HELP" "" "")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(completion ${PROJECT_SOURCE_DIR}/packaging/bash-completion/${target})
  if(NOT EXISTS ${completion})
    message(FATAL_ERROR "korv_install_program(${target}): ${completion} is missing")
  endif()
  install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

  if(KORV_MAN_PAGES)
    set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
    set(name_option --name=${description})
    set(locale_env)
    set(locale_depends)
    if(arg_GERMAN_HELP)
      korv_german_help_locale(locale_dir)
      set(locale_env LOCPATH=${locale_dir})
      # In a UTF-8 locale help2man reads text as UTF-8 from an included file
      # only (a --name with umlauts would come out twice encoded); its
      # section is named as the German page heads it.
      set(name_file ${CMAKE_BINARY_DIR}/man/${target}.h2m)
      file(WRITE ${name_file} "[BEZEICHNUNG]\n${target} \\- ${description}\n")
      set(name_option --locale=de_DE.UTF-8 --include=${name_file})
      set(locale_depends korv_german_help_locale ${locale_dir}/de_DE.UTF-8/LC_CTYPE ${name_file})
    endif()
    # gzip -n: no name or time stamp in the compressed page, the same bytes
    # every build.
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0
              ${locale_env}
              ${HELP2MAN} --no-info ${name_option} --output=${page}
              $<TARGET_FILE:${target}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${target} ${locale_depends}
      COMMENT "Manual page ${target}.1 from ${target} --help"
      VERBATIM)
    add_custom_target(${target}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()

  set_property(GLOBAL APPEND PROPERTY KORV_INSTALLED_PROGRAMS ${target})
endfunction()
