#!/usr/bin/env bash
# The package for Windows: package_windows.sh with a stand-in for the
# server; prints what the .vsix holds (vsix_contents.js) and its target
# platform.
#   package_windows_test.sh NODE NODE_MODULES STAGE VERSION
set -euo pipefail
node=$1 modules=$2 stage=$3 version=$4
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'MZ stand-in\n' >"$scratch/dravomac-lsp.exe"
"$here/../../vscode/package_windows.sh" "$node" "$modules" "$stage" "$scratch/dravomac-lsp.exe" \
  "$scratch/windows.vsix"
"$node" "$here/vsix_contents.js" "$modules" "$scratch/windows.vsix" "$version"
