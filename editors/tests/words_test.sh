#!/usr/bin/env bash
# Every word of dravomac's tables is highlighted by its group (named as in
# the KDE definition), in any case where the language ignores case and only
# as written where it does not. HIGHLIGHTER ARG... FILE prints the runs of
# FILE's lines (as kde/run_highlighter.sh does).
#   words_test.sh M2S-WORDS HIGHLIGHTER [ARG...]
set -euo pipefail
words_program=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$words_program" list >"$scratch/words"
# One word form a line; the expectation of each line is "ATTRIBUTE<tab>FORM"
# (highlighted so) or "!ATTRIBUTE<tab>FORM" (not so).
while IFS=$'\t' read -r word case _ attribute; do
  lower=${word,,}
  capital=${word:0:1}${lower:1}
  for form in $(printf '%s\n' "$word" "$lower" "$capital" | uniq); do
    echo "$form" >>"$scratch/WORTE.M2S"
    if [ "$form" = "$word" ] || [ "$case" = any ]; then
      printf '%s\t%s\n' "$attribute" "$form" >>"$scratch/expected"
    else
      printf '!%s\t%s\n' "$attribute" "$form" >>"$scratch/expected"
    fi
  done
done <"$scratch/words"
"$@" "$scratch/WORTE.M2S" >"$scratch/runs"
# Line N highlighted as a whole by ATTRIBUTE reads "N: {ATTRIBUTE|FORM}".
awk -F '\t' '
  NR == FNR { want[++count] = $1; form[count] = $2; next }
  {
    w = want[FNR]; negate = substr(w, 1, 1) == "!"; if (negate) w = substr(w, 2)
    if (($0 == FNR ": {" w "|" form[FNR] "}") == negate) {
      printf "%s, %s %s\n", $0, negate ? "not" : "expected", w; failed = 1
    }
  }
  END { if (FNR != count) { print "highlighted " FNR " of " count " lines"; failed = 1 }
        exit failed }
' "$scratch/expected" "$scratch/runs"
echo "$(wc -l <"$scratch/words") words highlighted by their groups"
