#!/usr/bin/env bash
# Highlights FILE with the KDE definitions found in SHARE (a folder holding
# org.kde.syntax-highlighting/syntax/, as installed) and prints each line as
# runs of one format, {Format|text}, "Normal Text" as it is. The formats come
# from kate-syntax-highlighter's trace, not from colours, so the output does
# not depend on the colour theme.
#   run_highlighter.sh SHARE FILE
set -euo pipefail
share=$1 file=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Only the definitions of SHARE: none of the user's, no cache of earlier runs.
export XDG_DATA_HOME=$share XDG_DATA_DIRS=$share XDG_CONFIG_HOME=$scratch \
  XDG_CACHE_HOME=$scratch XDG_RUNTIME_DIR=$scratch HOME=$scratch
kate-syntax-highlighter --syntax "KORV2D Macro" --output-format ansi \
  --syntax-trace format "$file" >"$scratch/out"
sed 's/\x1b\[[0-9;]*[A-Za-z]//g' "$scratch/out" >"$scratch/trace"
awk -f "$(dirname "$0")/trace_runs.awk" "$share/org.kde.syntax-highlighting/syntax/m2s.xml" \
  "$file" "$scratch/trace"
