#!/usr/bin/env bash
# Packages the extension laid out in STAGE for 64-bit Windows with the
# server SERVER_EXE inside it (server/win32-x64/dravomac-lsp.exe, where the
# client looks first on Windows), into OUTPUT. STAGE stays as it is: the
# package is made from a copy.
#   package_windows.sh NODE NODE_MODULES STAGE SERVER_EXE OUTPUT
set -euo pipefail
node=$1 modules=$2 stage=$3 server=$4 output=$5
if [ ! -f "$server" ]; then
  echo "package_windows.sh: $server: no such file" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$stage" "$scratch/extension"
mkdir -p "$scratch/extension/server/win32-x64"
cp "$server" "$scratch/extension/server/win32-x64/dravomac-lsp.exe"
(cd "$scratch/extension" && "$node" "$modules/@vscode/vsce/vsce" package --target win32-x64 \
  --allow-missing-repository --out "$scratch/extension.vsix" </dev/null >"$scratch/log" 2>&1) ||
  { cat "$scratch/log" >&2; exit 1; }
mv "$scratch/extension.vsix" "$output"
