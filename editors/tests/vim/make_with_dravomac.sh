#!/usr/bin/env bash
# :make with the dravomac compiler settings on ZWEI_FEHLER.M2S, run by the
# real dravomac: it reads KORV2D.BEF from its own folder, so it is copied
# into a scratch folder beside one made from the bundled example definitions.
#   make_with_dravomac.sh DRAVOMAC KORVBEF VIMFILES EXAMPLES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dravomac=$1 korvbef=$2 vimfiles=$3 examples=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$dravomac" "$scratch/dravomac"
"$korvbef" build "$examples/KORV2D.txt" "$scratch/KORV2D.BEF" >/dev/null
cp "$here/ZWEI_FEHLER.M2S" "$scratch/"
cd "$scratch"
M2S_DRAVOMAC=$scratch/dravomac "$here/run_vim.sh" "$vimfiles" "$here/make_check.vim" ZWEI_FEHLER.M2S
