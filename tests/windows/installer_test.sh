#!/usr/bin/env bash
# The NSIS installer under Wine: a silent install puts the programs, the
# uninstaller, the PATH entry and the .M2S registration in place, the
# installed dravomac.exe compiles an example, and a silent uninstall takes
# all of it away again.
#
#   tests/windows/installer_test.sh SETUP_EXE EXAMPLES_DIR WORK_DIR
set -euo pipefail
if (($# != 3)); then
  echo "usage: tests/windows/installer_test.sh SETUP_EXE EXAMPLES_DIR WORK_DIR" >&2
  exit 2
fi
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$2" && pwd)
work=$(mkdir -p "$3" && cd "$3" && pwd)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine || command -v wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
fi
wineserver -w

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

target='C:\korv-tools-test'
folder=$WINEPREFIX/drive_c/korv-tools-test
rm -rf "$folder"

"$wine" "$setup" /S "/D=$target" || fail "the silent install ended with status $?"
wineserver -w
for file in dravomac.exe korvbef.exe m2edump.exe kvzgen.exe dravomac-lsp.exe KORV2D.BEF \
            README.md LICENSE.txt uninstall.exe examples/RECHTECK.M2S; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
query() { "$wine" reg query "$@" 2>/dev/null | tr -d '\r'; }
query 'HKCU\Environment' /v Path | grep -qiF "$target" || fail "the folder is not in the user's PATH"
query 'HKCU\Software\Classes\.M2S' | grep -q 'KORV2D.Makroquelle' || fail ".M2S is not registered"

# The installed compiler finds the KORV2D.BEF beside it and compiles.
rm -rf "$work/compile" && mkdir -p "$work/compile"
cp "$examples/RECHTECK.M2S" "$work/compile/"
(cd "$work/compile" && "$wine" "$folder/dravomac.exe" RECHTECK >/dev/null) ||
  fail "the installed dravomac.exe did not compile RECHTECK"
[ -f "$work/compile/RECHTECK.M2E" ] || fail "the installed dravomac.exe wrote no RECHTECK.M2E"

"$wine" "$folder/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wineserver -w
# The uninstaller runs from a copy of itself; it is done when the folder goes.
for _ in $(seq 1 30); do
  [ -e "$folder" ] || break
  sleep 1
done
[ ! -e "$folder" ] || fail "the uninstall left $folder"
query 'HKCU\Environment' /v Path | grep -qiF "$target" && fail "the uninstall left the PATH entry"
query 'HKCU\Software\Classes\.M2S' | grep -q 'KORV2D.Makroquelle' && fail "the uninstall left the .M2S registration"
query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\korv-tools' | grep -q DisplayName &&
  fail "the uninstall left its entry among the installed programs"

echo "windows installer: silent install and uninstall, $failures failed"
((failures == 0))
