#!/usr/bin/env bash
# Times "KorvZeit --report", "--summary=week", "--export=csv" and the
# working-time account (a day summary with targets per weekday, the
# holidays of Bayern, an absences file and a running balance) on
# generated time logs and shows their peak memory for two sizes (flat
# memory means the mode streams).
#
#   bench/report.sh [RECORDS]          (default 1000000)
#
# BUILD names the release build folder (default build/release). The program
# timed is $BUILD/bin/KorvZeit; where the desktop program is not built (no
# wxWidgets), a stand-in with the same display-less modes is compiled from
# bench/report_main.cpp against the korvzeit_batch library.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-1000000}
build=${BUILD:-build/release}

# Configured as scripts/demo configures it, so both can share the folder.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF >/dev/null
targets=(kvzgen korvzeit_batch)
if cmake --build "$build" --target help | grep -q '^KorvZeit:'; then targets+=(KorvZeit); fi
cmake --build "$build" --target "${targets[@]}" -- -j2 >/dev/null
program="$build/bin/KorvZeit"
if [ ! -x "$program" ]; then
  program="$build/report_bench"
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -Iviewer/batch bench/report_main.cpp \
    "$build/viewer/batch/libkorvzeit_batch.a" "$build/viewer/timelog/libkorvzeit_timelog.a" \
    "$build/common/libkorv_common.a" $(pkg-config --libs pangocairo) -o "$program"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The account's options: every Monday to Friday of the generated years
# owes, a few weeks of leave a year are absences.
account="--summary=day --target=Mo-Do=8:00,Fr=6:00 --holidays=BY --absences=$work/absences.txt --balance-start=-1:30"
for year in $(seq 2000 2099); do
  echo "$year-07-01..$year-07-21 Urlaub"
  echo "$year-12-27 Gleittag halb"
done >"$work/absences.txt"

run() {  # run COUNT MODE RUN: time one run of MODE on the log of COUNT periods
  local count=$1 mode=$2 run=$3 log="$work/log$1.kvz"
  local -a args=("$mode")
  [ "$mode" = account ] && read -r -a args <<<"$account"
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$program" "${args[@]}" "$log" >"$work/out"
  read -r wall user sys rss <"$work/time"
  awk -v n="$count" -v mode="$mode" -v w="$wall" -v u="$user" -v s="$sys" -v m="$rss" -v r="$run" 'BEGIN {
    cpu = u + s
    printf "%9d records  %-16s run %d  wall %6.2f s  cpu %5.2f s  %8.0f rec/s (wall)  %8.0f rec/s (cpu)  peak %6d KiB\n",
      n, mode, r, w, cpu, (w > 0 ? n / w : 0), (cpu > 0 ? n / cpu : 0), m }'
}

measure() {  # measure COUNT: generate a log of COUNT periods, run each mode three times
  local count=$1 log="$work/log$1.kvz"
  "$build/bin/kvzgen" --generate "$count" "$log"
  for mode in --report --summary=week --export=csv account; do
    for round in 1 2 3; do run "$count" "$mode" "$round"; done
    case $mode in
      --report) test "$(wc -l <"$work/out")" -eq $((count + 4)) ;;
      --export=csv) test "$(wc -l <"$work/out")" -eq $((count + 1)) ;;
      --summary=week) grep -q '^Summe ' "$work/out" ;;
      account) grep -q '^Summe ' "$work/out" && grep -q '  Karfreitag$' "$work/out" ;;
    esac
  done
}

echo "program: $program"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
measure $((records / 10))
measure "$records"
