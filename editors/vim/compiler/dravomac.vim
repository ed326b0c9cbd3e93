" Vim compiler file
" Compiler:	dravomac --check, which reads KORV2D macros (.M2S) and reports
"		their errors without writing a compiled macro.
"
" Its lines:
"   FILE:LINE: Fehler N: TEXT       a numbered error
"   FILE:LINE: Syntaxfehler ...     a syntax error
"   FILE: TEXT                      the file could not be checked at all
"   ERROR: TEXT                     no file could be checked (the definition
"                                   file is missing or broken): an entry of
"                                   no file, the lines under it (each
"                                   starting with a blank) its text
"   3 Dateien geprueft, 1 mit Fehlern    the summary, no entry

if exists("current_compiler")
  finish
endif
let current_compiler = "dravomac"

if exists(":CompilerSet") != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

CompilerSet makeprg=dravomac\ --check\ %:S
CompilerSet errorformat=%-G%\\d%\\+\ Datei%.%#,
      \%EERROR:\ %m,
      \%C\ %m,
      \%f:%l:\ Fehler\ %n:\ %m,
      \%f:%l:\ %m,
      \%f:\ %m,
      \%-G%.%#

let &cpo = s:cpo_save
unlet s:cpo_save
