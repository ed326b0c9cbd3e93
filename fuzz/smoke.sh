#!/usr/bin/env bash
# Builds the fuzz targets and runs each one briefly, starting from its
# committed seed corpus; fails on the first finding.
#
#   fuzz/smoke.sh [BUILD_DIR [SECONDS]]     defaults: build/fuzz-smoke, 20
#
# New inputs and findings go to BUILD_DIR/smoke/TARGET/, never into fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz-smoke}
seconds=${2:-20}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKORV_FUZZ=ON -DKORV_TESTS=OFF -DKORV_VIEWER_GUI=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

for target in definition_file report bin_file m2edump compile lsp; do
  work="$build/smoke/$target"
  rm -rf "$work"
  mkdir -p "$work/new"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/")
  if [ "$target" = compile ]; then options+=(-dict=fuzz/compile.dict); fi
  # an lsp input is a whole editing session: slower, and slower still on a busy machine
  if [ "$target" = lsp ]; then options+=(-timeout=30); fi
  if ! "$build/bin/${target}_fuzzer" "${options[@]}" "$work/new" "fuzz/corpus/$target" >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "fuzz smoke: ${target}_fuzzer failed; its log and input are in $work/" >&2
    exit 1
  fi
  echo "fuzz smoke: ${target}_fuzzer $(grep '^Done' "$work/log")"
done
