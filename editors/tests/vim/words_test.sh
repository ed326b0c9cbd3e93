#!/usr/bin/env bash
# Every word of dravomac's tables is highlighted by its group in Vim, in any
# case where the language ignores case and only as written where it does not.
#   words_test.sh M2S-WORDS VIMFILES
set -euo pipefail
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$1" list >"$scratch/words"
# A new buffer named *.m2s: the file type comes from the lower-case name too.
M2S_WORDS=$scratch/words "$here/run_vim.sh" "$2" "$here/words.vim" "$scratch/worte.m2s" >"$scratch/failures"
if [ -s "$scratch/failures" ]; then
  cat "$scratch/failures"
  exit 1
fi
echo "$(wc -l <"$scratch/words") words highlighted by their groups"
