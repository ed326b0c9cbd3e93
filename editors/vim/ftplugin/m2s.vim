" Vim filetype plugin
" Language:	KORV2D macro source (.M2S): comments run from // to the line end.

if exists("b:did_ftplugin")
  finish
endif
let b:did_ftplugin = 1

setlocal commentstring=//\ %s comments=://
let b:undo_ftplugin = "setlocal commentstring< comments<"
