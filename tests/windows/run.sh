#!/usr/bin/env bash
# The Windows programs under Wine against the Linux ones, byte for byte:
#
#   tests/windows/run.sh WINDOWS_BIN LINUX_BIN WORK_DIR
#
# Every example and test macro (the examples, the compiler's fuzzing corpus,
# m2edump's law macros) is compiled by dravomac.exe and by the Linux
# dravomac, each beside a definition file its own korvbef made; the console
# texts, exit statuses, compiled files, listings and working files must be
# the same. dravomac.exe --check and m2edump.exe --listing keep their laws
# (m2edump's listing of a compiled file is the KORV2D.INT written with it),
# a failed run leaves the old output whole, kvzgen.exe writes the same
# logs, a folder given for a file is refused in the same words, output and
# errors sent to one file keep their order, and dravomac-lsp.exe answers a
# session through a pipe as the Linux server does. Wine runs in a prefix of
# its own under WORK_DIR.
set -euo pipefail

if (($# != 3)); then
  echo "usage: tests/windows/run.sh WINDOWS_BIN LINUX_BIN WORK_DIR" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
windows_bin=$(cd "$1" && pwd)
linux_bin=$(cd "$2" && pwd)
work=$(mkdir -p "$3" && cd "$3" && pwd)

export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: the programs need neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
export ASAN_OPTIONS=detect_leaks=0
# Both sides read the definition file their own korvbef makes below.
export KORV2D_BEF=KORV2D.BEF
wine=$(command -v wine || command -v wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
  wineserver -w
fi

failures=0
checks=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

linux=$work/linux
windows=$work/windows
rm -rf "$linux" "$windows"
mkdir -p "$linux" "$windows"

# run SIDE PROGRAM ARG...: PROGRAM of SIDE (linux or windows) in SIDE's
# folder; its output, errors and status are kept in .out, .err and .status.
# With joined=1 both streams go to one file (2>&1), .out, and .err is empty.
run() {
  local side=$1 program=$2
  shift 2
  local folder=$linux command=("$linux_bin/$program")
  if [ "$side" = windows ]; then
    folder=$windows
    command=("$wine" "$windows_bin/$program.exe")
  fi
  local status=0
  if ((${joined:-0})); then
    (cd "$folder" && "${command[@]}" "$@" >"$folder/.out" 2>&1 </dev/null) || status=$?
    : >"$folder/.err"
  else
    (cd "$folder" && "${command[@]}" "$@" >"$folder/.out" 2>"$folder/.err" </dev/null) || status=$?
  fi
  echo "$status" >"$folder/.status"
}

# both PROGRAM ARG...: the run on each side.
both() {
  run linux "$@"
  run windows "$@"
}

# same WHAT FILE...: each FILE is the same on both sides (or missing on both).
same() {
  local what=$1
  shift
  checks=$((checks + 1))
  local file
  for file in "$@"; do
    if [ -e "$linux/$file" ] || [ -e "$windows/$file" ]; then
      if ! cmp -s "$linux/$file" "$windows/$file"; then
        fail "$what: $file differs (linux vs windows)"
        diff <(od -c "$linux/$file" 2>&1 | head -20) <(od -c "$windows/$file" 2>&1 | head -20) >&2 || true
      fi
    fi
  done
}

console="console texts and exit status"

# The definition file: korvbef.exe makes the same bytes and says the same.
cp "$source_dir/examples/KORV2D.txt" "$linux/" && cp "$source_dir/examples/KORV2D.txt" "$windows/"
both korvbef build KORV2D.txt KORV2D.BEF
same "korvbef build" .out .err .status KORV2D.BEF
both korvbef dump KORV2D.BEF
same "korvbef dump" .out .err .status

sources=("$source_dir"/examples/*.M2S "$source_dir"/fuzz/corpus/compile/*.M2S
         "$source_dir"/tools/m2edump/law_macros/*.M2S)
compiled_outputs=()
for source in "${sources[@]}"; do
  base=$(basename "$source" .M2S)
  for side in "$linux" "$windows"; do
    rm -f "$side"/*.M2S "$side"/*.M2E "$side"/*.MBE "$side"/*.DLL "$side/KORV2D.INT"
    cp "$source" "$side/"
    if [ -f "${source%.M2S}.DLL" ]; then cp "${source%.M2S}.DLL" "$side/"; fi
  done
  both dravomac "$base"
  same "dravomac $base" .out .err .status "$base.M2E" "$base.MBE" "\$\$\$.M2E" "\$\$\$.M2S" KORV2D.INT

  compiled="\$\$\$.M2E"
  if [ -f "$windows/$base.M2E" ]; then compiled=$base.M2E; fi
  if [ -f "$windows/$base.MBE" ]; then compiled=$base.MBE; fi
  if [ -s "$windows/KORV2D.INT" ] && [ -f "$windows/$compiled" ]; then
    both m2edump --listing "$compiled"
    same "m2edump --listing $compiled" .out .err .status
    checks=$((checks + 1))
    cmp -s "$windows/.out" "$windows/KORV2D.INT" ||
      fail "m2edump.exe --listing $compiled is not the KORV2D.INT of its run ($base)"
    both m2edump "$compiled"
    same "m2edump $compiled" .out .err .status
  fi
  compiled_outputs+=("$base")
done

# --check over all sources at once: the same lines and status, and the
# status is 0 exactly when every run above succeeded.
for source in "${sources[@]}"; do
  cp "$source" "$linux/" && cp "$source" "$windows/"
done
names=()
for source in "${sources[@]}"; do names+=("$(basename "$source")"); done
both dravomac --check "${names[@]}"
same "dravomac --check" .out .err .status
checks=$((checks + 1))
[ -z "$(find "$windows" -maxdepth 1 -name '*.M2E' -newer "$windows/.status")" ] ||
  fail "dravomac.exe --check wrote a compiled file"

# A failed run leaves the old compiled file whole.
for side in "$linux" "$windows"; do
  printf 'BEGIN MAKRO FEHLT\nUNBEKANNT = 1\nENDE MAKRO\n' >"$side/FEHLT.M2S"
  printf 'the old compiled file' >"$side/FEHLT.M2E"
done
both dravomac FEHLT
same "dravomac FEHLT (failing)" .out .err .status FEHLT.M2E KORV2D.INT
checks=$((checks + 1))
[ "$(cat "$windows/.status")" = 1 ] && [ "$(cat "$windows/FEHLT.M2E")" = "the old compiled file" ] ||
  fail "a failed run of dravomac.exe did not leave the old FEHLT.M2E whole"

# Output and errors into one file: the lines in the order they were
# written, as on Linux (the error lines between the banner and the summary).
joined=1 both dravomac FEHLT
same "dravomac FEHLT >file 2>&1" .out .status
checks=$((checks + 1))
grep -q "Fehler 201" <(sed -n 3p "$windows/.out") ||
  fail "dravomac.exe FEHLT >file 2>&1 did not write the first error right after the banner"

# A file name with umlauts: the same run, the compiled file under that name.
for side in "$linux" "$windows"; do
  rm -f "$side"/*.M2E "$side"/*.MBE
  cp "$source_dir/examples/RECHTECK.M2S" "$side/GRÖSSE.M2S"
done
both dravomac GRÖSSE
same "dravomac GRÖSSE" .out .err .status "GRÖSSE.M2E" "GRÖSSE.MBE" KORV2D.INT
checks=$((checks + 1))
[ -f "$windows/GRÖSSE.M2E" ] || [ -f "$windows/GRÖSSE.MBE" ] || fail "dravomac.exe GRÖSSE wrote no GRÖSSE.M2E"

# korvbef.exe with a malformed list leaves its old output whole too.
for side in "$linux" "$windows"; do
  printf 'kein Menue\n' >"$side/KAPUTT.txt"
  printf 'the old definitions' >"$side/ALT.BEF"
done
both korvbef build KAPUTT.txt ALT.BEF
same "korvbef build of a malformed list" .out .err .status ALT.BEF

# kvzgen.exe writes the same log from the same list, also from one with a
# byte-order mark and CR LF line ends, and the same made-up one.
for side in "$linux" "$windows"; do
  cp "$source_dir/examples/worktime.txt" "$side/"
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$source_dir/examples/worktime.txt"; } >"$side/WINDOWS.txt"
done
both kvzgen worktime.txt worktime.kvz
same "kvzgen worktime.txt" .out .err .status worktime.kvz
both kvzgen WINDOWS.txt WINDOWS.kvz
same "kvzgen of a list written on Windows" .out .err .status WINDOWS.kvz
both kvzgen --generate 2000 generated.kvz
same "kvzgen --generate" .out .err .status generated.kvz

# Wrong calls: the same words and statuses.
both m2edump
same "m2edump without a file" .out .err .status
both dravomac
same "dravomac without a source" .out .err .status
both dravomac NICHTDA
same "dravomac with a missing source" .out .err .status

# A folder where a file is expected: refused as a folder, in Linux's words
# and with its status (the Windows C library itself says "Permission
# denied").
for side in "$linux" "$windows"; do mkdir "$side/ORDNER.M2S" "$side/ORDNER.M2E" "$side/ORDNER.BEF"; done
both dravomac ORDNER
same "dravomac with a folder for its source" .out .err .status
both dravomac --check ORDNER.M2S
same "dravomac --check of a folder" .out .err .status
both m2edump ORDNER.M2E
same "m2edump of a folder" .out .err .status
both korvbef dump ORDNER.BEF
same "korvbef dump of a folder" .out .err .status
both kvzgen ORDNER.M2S ORDNER.kvz
same "kvzgen of a folder" .out .err .status
cp "$source_dir/examples/RECHTECK.M2S" "$linux/" && cp "$source_dir/examples/RECHTECK.M2S" "$windows/"
KORV2D_BEF=ORDNER.BEF both dravomac RECHTECK
same "dravomac with a folder for its definition file" .out .err .status
for side in "$linux" "$windows"; do rmdir "$side/ORDNER.M2S" "$side/ORDNER.M2E" "$side/ORDNER.BEF"; done

# The language server: one session per example, the same answer.
for source in "$source_dir"/examples/*.M2S; do
  base=$(basename "$source" .M2S)
  for side in linux windows; do
    folder=$linux command=("$linux_bin/dravomac-lsp")
    if [ "$side" = windows ]; then folder=$windows command=("$wine" "$windows_bin/dravomac-lsp.exe"); fi
    status=0
    (cd "$folder" && python3 "$source_dir/tests/windows/lsp_transcript.py" "$source" -- "${command[@]}" \
       >"$folder/lsp-$base.out" 2>"$folder/lsp-$base.err") || status=$?
    echo "$status" >"$folder/lsp-$base.status"
  done
  same "dravomac-lsp session on $base" "lsp-$base.out" "lsp-$base.status"
done

echo "windows: $checks comparisons over ${#sources[@]} macros, $failures failed"
((failures == 0))
