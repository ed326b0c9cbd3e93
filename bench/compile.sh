#!/usr/bin/env bash
# Compile speed of dravomac against luac5.4 on the same program, and
# dravomac's peak memory.
#
#   bench/compile.sh [RUNS]               (default 5 timed runs per program)
#   bench/compile.sh --profile [LINES]    (callgrind profile, default 50000 lines;
#                                         SHAPE=name profiles that shape)
#
# bench/macrogen/gen_macro.py writes a macro and a Lua 5.4 script of the same
# shape, line for line, for 200,000 and 1,000,000 lines (SIZES overrides), in
# each of its program shapes (SHAPES overrides, default all of them: mix crlf
# blocks strings longexpr gotos; see gen_macro.py --help).
# Each round times, one after the other, `cat` of the macro to /dev/null (the
# floor: reading the source once), dravomac on the macro and `luac5.4 -o /dev/null` on the
# script; the medians of RUNS rounds give lines per second (wall clock and
# CPU) and the ratio dravomac / luac5.4. Every program is started by
# bench/run_timed.py, which counts the CPU time of that process alone (no
# shell, no timing program). Peak resident memory is GNU time's %M, from one
# more run of each program. The target is a ratio of at least 2 and dravomac
# below 16 MiB at every size and shape; the end of the output sums up each
# shape and size in one line.
#
# dravomac is the release build with profile-guided optimization that
# bench/pgo_build.sh makes in build/bench (trained on the examples and a
# generated macro of its own, not the ones timed here); PGO=0 times the plain
# Release build instead. BUILD names the build folder; DRAVOMAC may name a
# dravomac binary to time instead of $BUILD/bin/dravomac. WORK names the
# scratch folder (default: a new one in /tmp, removed at the end unless
# KEEP=1). OMIT=dialog,string (kinds of gen_macro.py) leaves statement kinds
# out of the macro and the script. Missing tools (luac5.4, GNU time,
# valgrind) are installed with apt-get.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$PWD

profile=0
if [ "${1:-}" = "--profile" ]; then
  profile=1
  profile_lines=${2:-50000}
else
  runs=${1:-5}
fi
sizes=${SIZES:-200000 1000000}
shapes=${SHAPES:-mix crlf blocks strings longexpr gotos}
build=${BUILD:-build/bench}

need() {  # need COMMAND PACKAGE: install PACKAGE when COMMAND is missing
  if command -v "$1" >/dev/null 2>&1; then return; fi
  echo "compile.sh: $1 is missing; installing the Debian package $2" >&2
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  if ! DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$2" >/dev/null; then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$2" >/dev/null
  fi
  command -v "$1" >/dev/null 2>&1 || { echo "compile.sh: cannot install $2 (for $1)" >&2; exit 1; }
}
need python3 python3
need luac5.4 lua5.4
[ -x /usr/bin/time ] || need /usr/bin/time time
if ((profile)); then need valgrind valgrind; fi

# The release build (with profile-guided optimization unless PGO=0); the
# profile build is a plain Release build with debug information, in a folder
# of its own.
if ((profile)); then
  build=${BUILD:-build/bench-prof}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g \
    -DKORV_TESTS=OFF -DKORV_VIEWER_GUI=OFF >/dev/null
  cmake --build "$build" --target korvbef dravomac -- -j2 >/dev/null
elif [ -n "${DRAVOMAC:-}" ] || [ "${PGO:-1}" = 0 ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF -DKORV_VIEWER_GUI=OFF \
    -DKORV_PGO=OFF >/dev/null
  targets=(korvbef)
  [ -n "${DRAVOMAC:-}" ] || targets+=(dravomac)
  cmake --build "$build" --target "${targets[@]}" -- -j2 >/dev/null
else
  bench/pgo_build.sh "$build" >/dev/null
  cmake --build "$build" --target korvbef -- -j2 >/dev/null
fi
dravomac=$(realpath "${DRAVOMAC:-$build/bin/dravomac}")
korvbef=$root/$build/bin/korvbef

if [ -n "${WORK:-}" ]; then
  work=$WORK
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/dravomac-bench.XXXXXX)
  [ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
fi

# dravomac looks for KORV2D.BEF in the folder of its own path (argument 0):
# it runs through a link in the run folder, beside the definition file.
run=$work/run
mkdir -p "$run"
ln -sf "$dravomac" "$run/dravomac"

generate() {  # generate LINES [SHAPE]: writes $work/BENCH<LINES>.M2S and $work/bench<LINES>.lua
  local lines=$1 shape=${2:-mix}
  python3 bench/macrogen/gen_macro.py --lines "$lines" --shape "$shape" --macro "$work/BENCH$lines.M2S" \
    --lua "$work/bench$lines.lua" --defs "$work/defs.txt" ${OMIT:+--omit "$OMIT"}
  "$korvbef" build "$work/defs.txt" "$run/KORV2D.BEF"
  cp "$work/BENCH$lines.M2S" "$run/BENCH.M2S"
}

compile_once() {  # a run of dravomac on $run/BENCH.M2S that must succeed
  (cd "$run" && ./dravomac BENCH >"$work/dravo.out" 2>"$work/dravo.err") || {
    echo "compile.sh: dravomac did not compile the macro cleanly:" >&2
    head -20 "$work/dravo.err" "$work/dravo.out" >&2
    exit 1
  }
  grep -q 'interpretieren ok' "$work/dravo.out"
}

if ((profile)); then
  generate "$profile_lines" "${SHAPE:-mix}"
  compile_once
  (cd "$run" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
     ./dravomac BENCH >/dev/null 2>"$work/valgrind.err")
  echo "callgrind of $dravomac on $profile_lines lines, shape ${SHAPE:-mix} (out file: $work/callgrind.out)"
  grep -E 'Collected' "$work/valgrind.err" || true
  echo "--- self cost"
  callgrind_annotate "$work/callgrind.out" 2>/dev/null | sed -n '/^Ir/,$p' | head -32
  echo "--- inclusive cost"
  callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null | sed -n '/^Ir/,$p' | head -40
  exit 0
fi

# timed NAME OUT DIR COMMAND...: runs COMMAND in DIR with its output in OUT
# and appends "wall cpu sys" to $work/NAME.times (cpu is user + sys of that
# process alone).
timed() {
  local name=$1 out=$2 dir=$3
  shift 3
  (cd "$dir" && python3 "$root/bench/run_timed.py" "$out" "$work/$name.err" "$@") \
    >>"$work/$name.times"
}

# peak NAME DIR COMMAND...: GNU time's peak resident memory of COMMAND in KiB.
peak() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && /usr/bin/time -f '%M' -o "$work/peak" "$@" >"$work/$name.out" 2>"$work/$name.err")
  tail -1 "$work/peak"
}

median() {  # median COLUMN FILE
  awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "dravomac: $dravomac"
echo "luac:     $(command -v luac5.4) ($(luac5.4 -v 2>&1 | cut -d' ' -f1-2))"
echo "machine:  $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "runs:     $runs rounds per size (medians), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
summary=$work/summary
: >"$summary"
shape_summary=$work/shape_summary
: >"$shape_summary"
: >"$summary.all"
for shape in $shapes; do
for lines in $sizes; do
  echo "== shape $shape"
  generate "$lines" "$shape"
  macro=$run/BENCH.M2S
  lua=$work/bench$lines.lua
  bytes=$(stat -c %s "$macro")
  rm -f "$work"/{cat,dravomac,luac}.times
  # One untimed round puts the files into the page cache and checks that
  # dravomac accepts the macro.
  compile_once
  luac5.4 -o /dev/null "$lua"
  for ((r = 1; r <= runs; r++)); do
    timed cat /dev/null "$run" cat "$macro"
    timed dravomac "$work/dravomac.out" "$run" ./dravomac BENCH
    grep -q 'interpretieren ok' "$work/dravomac.out" || { echo "compile.sh: dravomac failed" >&2; exit 1; }
    timed luac /dev/null "$run" luac5.4 -o /dev/null "$lua"
  done
  declare -A peak_kib
  peak_kib[cat]=$(peak cat "$run" cat "$macro")
  rm -f "$work/cat.out"
  peak_kib[dravomac]=$(peak dravomac "$run" ./dravomac BENCH)
  peak_kib[luac]=$(peak luac "$run" luac5.4 -o /dev/null "$lua")
  out_bytes=$(stat -c %s "$run/BENCH.M2E")
  printf '%d lines (macro %.1f MB, compiled %.1f MB; Lua script %.1f MB)\n' "$lines" \
    "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" "$(awk -v b="$out_bytes" 'BEGIN { print b / 1e6 }')" \
    "$(awk -v b="$(stat -c %s "$lua")" 'BEGIN { print b / 1e6 }')"
  printf '  %-9s %10s %10s %10s %16s %16s %10s\n' program "wall s" "cpu s" "sys s" "lines/s wall" \
    "lines/s cpu" "peak KiB"
  for name in cat dravomac luac; do
    w=$(median 1 "$work/$name.times")
    c=$(median 2 "$work/$name.times")
    m=${peak_kib[$name]}
    k=$(median 3 "$work/$name.times")
    awk -v n="$name" -v l="$lines" -v w="$w" -v c="$c" -v m="$m" -v k="$k" 'BEGIN {
      printf "  %-9s %10.3f %10.3f %10.3f %16.0f %16s %10d\n", (n == "luac" ? "luac5.4" : n), w, c, k, l / w,
        (c > 0 ? sprintf("%.0f", l / c) : "-"), m }'
    echo "$lines $name $w $c $m" >>"$summary"
  done
  awk -v l="$lines" '$1 == l { w[$2] = $3; c[$2] = $4 } END {
    printf "  dravomac / luac5.4: %.2fx lines/s (wall), %.2fx (cpu); target at least 2x\n",
      w["luac"] / w["dravomac"], (c["dravomac"] > 0 ? c["luac"] / c["dravomac"] : 0) }' "$summary"
  # The same from each round's own pair of runs, a fraction of a second
  # apart: steadier when the machine's speed drifts between rounds.
  paste "$work/dravomac.times" "$work/luac.times" | awk '{ print $4 / $1, $5 / $2 }' >"$work/ratios"
  printf '  per round (median of %d): %.2fx (wall), %.2fx (cpu)\n\n' "$runs" \
    "$(median 1 "$work/ratios")" "$(median 2 "$work/ratios")"
  awk -v s="$shape" -v l="$lines" -v r="$(median 1 "$work/ratios")" -v rc="$(median 2 "$work/ratios")" \
    '$1 == l { w[$2] = $3; m[$2] = $5 } END {
    printf "%-9s %9d %14.0f %14.0f %8.2fx %8.2fx %10d\n", s, l, l / w["dravomac"], l / w["luac"],
      r, rc, m["dravomac"] }' "$summary" >>"$shape_summary"
  # the next shape has sizes of the same names: this one's rows move aside
  cat "$summary" >>"$summary.all"
  : >"$summary"
done
done
cp "$summary.all" "$summary"
echo "per shape and size (lines/s wall; ratios: median per round, wall and cpu):"
printf '%-9s %9s %14s %14s %9s %9s %10s\n' shape lines dravomac luac5.4 "x wall" "x cpu" "peak KiB"
cat "$shape_summary"
awk '$2 == "dravomac" { if ($5 > m) m = $5; if (min == "" || $5 < min) min = $5 } END {
  printf "dravomac peak memory: %d to %d KiB over all sizes (%s the 16 MiB target)\n",
    min, m, (m < 16384 ? "under" : "NOT under") }' "$summary"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
