#!/usr/bin/env bash
# Every word of dravomac's tables is highlighted by its group in KDE's
# editors, in any case where the language ignores case and only as written
# where it does not.
#   words_test.sh M2S-WORDS SHARE
set -euo pipefail
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$1" list >"$scratch/words"
# One word form a line; the expectation of each line is "ATTRIBUTE"
# (highlighted so) or "!ATTRIBUTE" (not so).
while IFS=$'\t' read -r word case _ attribute; do
  lower=${word,,}
  capital=${word:0:1}${lower:1}
  for form in $(printf '%s\n' "$word" "$lower" "$capital" | uniq); do
    echo "$form" >>"$scratch/WORTE.M2S"
    if [ "$form" = "$word" ] || [ "$case" = any ]; then
      echo "$attribute" >>"$scratch/expected"
    else
      echo "!$attribute" >>"$scratch/expected"
    fi
  done
done <"$scratch/words"
"$here/run_highlighter.sh" "$2" "$scratch/WORTE.M2S" >"$scratch/trace"
# In the trace every source line is followed by a line marking where its
# pieces begin and then by the format of its first piece, at the start of the
# line (possibly followed by those of further pieces after a blank or a "|");
# the formats of later pieces come indented, each below a line of marks.
awk -v expected="$scratch/expected" '
  NR == FNR { want[++count] = $0; next }
  /^[ |]*$/ { after_marks = 1; next }
  /^[^ ]/ && !after_marks { ++lines; source = $0; label_due = 1 }
  /^[^ ]/ && after_marks && label_due {
    label_due = 0
    w = want[lines]; negate = substr(w, 1, 1) == "!"; if (negate) w = substr(w, 2)
    rest = substr($0, length(w) + 1)
    highlighted = index($0, w) == 1 && (rest == "" || rest ~ /^[ |]/)
    if (highlighted == negate) {
      printf "%s: %s, %s %s\n", source, $0, negate ? "not" : "expected", w; failed = 1
    }
  }
  { after_marks = 0 }
  END { if (lines != count) { print "found " lines " of " count " lines"; failed = 1 }
        exit failed }
' "$scratch/expected" "$scratch/trace"
echo "$(wc -l <"$scratch/words") words highlighted by their groups"
