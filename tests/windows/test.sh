#!/usr/bin/env bash
# The Windows programs' tests, run by scripts/test after the Linux tests:
# builds and packs them (scripts/package-windows), runs the platform layer's
# tests built for Windows (korv_platform_tests.exe), compares the programs
# under Wine with the Linux programs of LINUX_BUILD (run.sh) and installs
# and uninstalls the installer silently (installer_test.sh). Says how long
# each part took.
#
#   tests/windows/test.sh LINUX_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
if (($# != 1)); then
  echo "usage: tests/windows/test.sh LINUX_BUILD" >&2
  exit 2
fi
linux_bin=$1/bin
for program in dravomac korvbef m2edump kvzgen dravomac-lsp; do
  if [ ! -x "$linux_bin/$program" ]; then
    echo "windows tests skipped: $linux_bin/$program is not built" >&2
    exit 1
  fi
done

start=$SECONDS
scripts/package-windows
built=$SECONDS
work=build/windows/wine-tests
wineserver_prefix=$PWD/$work/wineprefix
# One Wine server for all the runs: each program then starts in a second or
# two instead of starting its own server.
# (A server already running for the prefix serves as well.)
WINEPREFIX=$wineserver_prefix wineserver -p 2>/dev/null || true
trap 'WINEPREFIX=$wineserver_prefix wineserver -k 2>/dev/null || true' EXIT
tests/windows/run.sh build/windows/bin "$linux_bin" "$work"
compared=$SECONDS
cmake --build build/windows --target korv_platform_tests
# The tests make and remove their files in the prefix's temporary folder.
platform_tests=$PWD/build/windows/bin/korv_platform_tests.exe
(cd "$work" && WINEPREFIX=$wineserver_prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" \
   "$(command -v wine || command -v wine64)" "$platform_tests" --gtest_brief=1)
platform_tested=$SECONDS
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
# The installer has a Wine of its own: it waits for its server to end,
# which the comparisons' persistent server never does.
tests/windows/installer_test.sh "build/windows/korv-tools-$version-win64-setup.exe" examples "$work/installer"
echo "windows: built and packed in $((built - start)) s, compared in $((compared - built)) s," \
     "platform tests in $((platform_tested - compared)) s, installer tested in $((SECONDS - platform_tested)) s"
