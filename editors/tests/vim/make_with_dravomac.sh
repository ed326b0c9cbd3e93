#!/usr/bin/env bash
# :make with the dravomac compiler settings on ZWEI_FEHLER.M2S, run by the
# real dravomac: it reads KORV2D.BEF from its own folder, so it is copied
# into a scratch folder beside one made from the bundled example definitions.
# With "broken-definitions" $KORV2D_BEF names a folder instead, which ends
# every check with dravomac's fatal lines.
#   make_with_dravomac.sh DRAVOMAC KORVBEF VIMFILES EXAMPLES [broken-definitions]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dravomac=$1 korvbef=$2 vimfiles=$3 examples=$4 mode=${5:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$dravomac" "$scratch/dravomac"
if [ "$mode" = broken-definitions ]; then
  mkdir "$scratch/ORDNER"
  export KORV2D_BEF=ORDNER
else
  "$korvbef" build "$examples/KORV2D.txt" "$scratch/KORV2D.BEF" >/dev/null
fi
cp "$here/ZWEI_FEHLER.M2S" "$scratch/"
cd "$scratch"
M2S_DRAVOMAC=$scratch/dravomac "$here/run_vim.sh" "$vimfiles" "$here/make_check.vim" ZWEI_FEHLER.M2S
