#!/usr/bin/env bash
# Packages the VS Code extension laid out in STAGE with vsce (which refuses a
# manifest it finds wrong) and prints what the .vsix holds: the manifest's
# identity, the extension's files and the npm packages it brings. Fails when
# the extension's version is not the project's.
#   package_test.sh NODE NODE_MODULES STAGE VERSION
set -euo pipefail
node=$1 modules=$2 stage=$3 version=$4
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$stage" && "$node" "$modules/@vscode/vsce/vsce" package --allow-missing-repository \
  --out "$scratch/extension.vsix" </dev/null >"$scratch/log" 2>&1) || { cat "$scratch/log" >&2; exit 1; }
"$node" "$here/vsix_contents.js" "$modules" "$scratch/extension.vsix" "$version"
