#!/usr/bin/env bash
# How quickly dravomac-lsp publishes the diagnostics of a change to a large
# macro, and whether its memory stays flat over many edits.
#
#   bench/lsp.sh [CHANGES [EDITS [REQUESTS]]]  (defaults 200, 10000 and 20)
#   bench/lsp.sh --profile [CHANGES]    (callgrind of the server over CHANGES
#                                        changes, default 50)
#
# Builds the Release dravomac-lsp and korvbef in build/bench-lsp (for
# --profile with -g in build/bench-lsp-prof; BUILD names another folder,
# SERVER a dravomac-lsp binary to run instead), generates a macro of LINES lines (default 10000) with
# bench/macrogen/gen_macro.py and its definition file with korvbef, and runs
# bench/lsp_driver.py: the real server over pipes, initialized, the macro
# opened, then (a) CHANGES one-character changes, each timed from writing its
# didChange to reading its publishDiagnostics (median, 95th percentile,
# maximum), and (b) EDITS edits that keep the text's size, each waiting for
# its diagnostics, with the server's VmRSS every 1000 edits, and (c) each
# request kind REQUESTS times after a change, first and once more after the
# compile, with the server's CPU time, and (d) codeAction on five undeclared
# names; then (c) and (d) again on a macro four times as large, for how the
# whole-document requests grow.
# The targets: the diagnostics of a one-character change within 20 ms; every
# request answered within 20 ms after the document's compile at 10,000
# lines; formatting linear in the document's size.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

profile=0
if [ "${1:-}" = "--profile" ]; then
  profile=1
  changes=${2:-50}
  edits=0
else
  changes=${1:-200}
  edits=${2:-10000}
  requests=${3:-20}
fi
lines=${LINES:-10000}
build=${BUILD:-build/bench-lsp}

if ((profile)); then
  command -v valgrind >/dev/null || { echo "lsp.sh: --profile needs valgrind" >&2; exit 1; }
  build=${BUILD:-build/bench-lsp-prof}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g -DKORV_TESTS=OFF \
    -DKORV_VIEWER_GUI=OFF -DKORV_PGO=OFF >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF -DKORV_VIEWER_GUI=OFF \
    -DKORV_PGO=OFF >/dev/null
fi
targets=(korvbef)
[ -n "${SERVER:-}" ] || targets+=(dravomac-lsp)
cmake --build "$build" --target "${targets[@]}" -- -j2 >/dev/null
server=$(realpath "${SERVER:-$build/bin/dravomac-lsp}")

work=$(mktemp -d /tmp/dravomac-lsp-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 bench/macrogen/gen_macro.py --lines "$lines" --macro "$work/BENCH.M2S" --lua /dev/null \
  --defs "$work/defs.txt"
"$build/bin/korvbef" build "$work/defs.txt" "$work/KORV2D.BEF"

echo "server:   $server"
echo "machine:  $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if ((profile)); then
  # The server runs under callgrind through a wrapper the driver starts.
  cat >"$work/server" <<EOF
#!/bin/sh
exec valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$server" 2>"$work/valgrind.err"
EOF
  chmod +x "$work/server"
  python3 bench/lsp_driver.py "$work/server" "$work/BENCH.M2S" "$work/KORV2D.BEF" --changes "$changes" \
    --edits 0
  echo "--- self cost"
  callgrind_annotate "$work/callgrind.out" 2>/dev/null | sed -n '/^Ir/,$p' | head -32 || true
  echo "--- inclusive cost"
  callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null | sed -n '/^Ir/,$p' | head -40 || true
  exit 0
fi
python3 bench/lsp_driver.py "$server" "$work/BENCH.M2S" "$work/KORV2D.BEF" --changes "$changes" --edits "$edits" \
  --requests "$requests"
echo "--- four times the lines ($((lines * 4)))"
python3 bench/macrogen/gen_macro.py --lines "$((lines * 4))" --macro "$work/BIG.M2S" --lua /dev/null \
  --defs "$work/big-defs.txt" >/dev/null
"$build/bin/korvbef" build "$work/big-defs.txt" "$work/BIG.BEF"
python3 bench/lsp_driver.py "$server" "$work/BIG.M2S" "$work/BIG.BEF" --changes 1 --edits 0 \
  --requests "$requests"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
