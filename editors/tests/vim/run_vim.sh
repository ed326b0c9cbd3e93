#!/usr/bin/env bash
# Runs Vim without any user or system settings, with the build's runtime
# folder (as installed: syntax, ftdetect, compiler) first in 'runtimepath',
# filetype detection and syntax on, on FILE, then SCRIPT; SCRIPT writes its
# findings to $M2S_OUT, which this prints.
#   run_vim.sh VIMFILES SCRIPT FILE
set -euo pipefail
vimfiles=$1 script=$2 file=$3
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export M2S_OUT=$out
# -es: silent Ex mode, no terminal needed; an error in SCRIPT makes the exit
# status non-zero. What Vim itself prints (the output of :make) goes to the
# error stream, apart from the findings.
vim -N -u NONE -i NONE -n -es \
  --cmd "set runtimepath^=$vimfiles" \
  -c 'filetype on' -c 'syntax on' \
  -c "edit $file" -c "source $script" -c 'qall!' </dev/null >&2
cat "$out"
