#!/usr/bin/env bash
# Runs COMMAND and compares what it prints with the file REFERENCE, exactly;
# shows the difference when they differ. With M2S_UPDATE_REFERENCES=1 the
# output is written to REFERENCE instead (look at the difference before
# committing it).
#   compare_output.sh REFERENCE COMMAND [ARG...]
set -euo pipefail
reference=$1
shift
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$@" >"$actual"
if [ "${M2S_UPDATE_REFERENCES:-}" = 1 ]; then
  cp "$actual" "$reference"
  exit 0
fi
diff -u "$reference" "$actual"
