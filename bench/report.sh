#!/usr/bin/env bash
# Times "KorvZeit --report" on generated time logs and shows its peak memory
# for two sizes (flat memory means the report streams).
#
#   bench/report.sh [RECORDS]          (default 1000000)
#
# BUILD names the release build folder (default build/release). The program
# timed is $BUILD/bin/KorvZeit; where the desktop program is not built (no
# wxWidgets), a stand-in with the same report mode is compiled from
# bench/report_main.cpp against the korvzeit_timelog library.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-1000000}
build=${BUILD:-build/release}

# Configured as scripts/demo configures it, so both can share the folder.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF >/dev/null
targets=(kvzgen korvzeit_timelog)
if cmake --build "$build" --target help | grep -q '^KorvZeit:'; then targets+=(KorvZeit); fi
cmake --build "$build" --target "${targets[@]}" -- -j2 >/dev/null
program="$build/bin/KorvZeit"
if [ ! -x "$program" ]; then
  program="$build/report_bench"
  g++ -std=c++20 -O2 -Iviewer/timelog bench/report_main.cpp \
    "$build/viewer/timelog/libkorvzeit_timelog.a" -o "$program"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # measure COUNT: generate a log of COUNT periods, report it three times
  local count=$1 log="$work/log$1.kvz"
  "$build/bin/kvzgen" --generate "$count" "$log"
  for run in 1 2 3; do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$program" --report "$log" >"$work/out"
    read -r wall user sys rss <"$work/time"
    awk -v n="$count" -v w="$wall" -v u="$user" -v s="$sys" -v m="$rss" -v r="$run" 'BEGIN {
      cpu = u + s
      printf "%9d records  run %d  wall %6.2f s  cpu %5.2f s  %8.0f rec/s (wall)  %8.0f rec/s (cpu)  peak %6d KiB\n",
        n, r, w, cpu, (w > 0 ? n / w : 0), (cpu > 0 ? n / cpu : 0), m }'
  done
  test "$(wc -l <"$work/out")" -eq $((count + 4))
}

echo "program: $program"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
measure $((records / 10))
measure "$records"
