#!/usr/bin/env bash
# VS Code highlights FILE as KDE's editors do: the runs of each line from
# KDE's highlighter and from the TextMate grammar (grammar_runs.js) are the
# same; shows their difference otherwise.
#   same_as_kde.sh SHARE FILE NODE GRAMMAR_RUNS.JS NODE_MODULES GRAMMAR
set -euo pipefail
share=$1 file=$2
shift 2
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$here/../kde/run_highlighter.sh" "$share" "$file" >"$scratch/kde"
"$@" "$file" >"$scratch/vscode"
diff -u "$scratch/kde" "$scratch/vscode"
