#!/usr/bin/env bash
# Builds dravomac with profile-guided optimization into a build folder
# (default build/pgo, Release):
#
#   bench/pgo_build.sh [BUILD]
#
# 1. builds dravomac instrumented (-DKORV_PGO=GENERATE);
# 2. trains it: compiles the bundled examples and a generated macro of
#    50,000 lines (bench/macrogen/gen_macro.py with a seed of its own, so not
#    the benchmark's macro), recording where the compiler spends its time;
# 3. builds it again from that record (-DKORV_PGO=USE).
# The result is $BUILD/bin/dravomac; its output is the same as any build's.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/pgo}
case $build in
  /*) build_dir=$build ;;
  *) build_dir=$root/$build ;;
esac
profile=$build_dir/pgo-profile

configure() {  # configure PHASE
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF \
    -DKORV_VIEWER_GUI=OFF -DKORV_PGO="$1" -DKORV_PGO_DIR="$profile" >/dev/null
}

rm -rf "$profile"
configure GENERATE
cmake --build "$build" --target dravomac korvbef -- -j2 >/dev/null

train=$(mktemp -d /tmp/dravomac-pgo.XXXXXX)
trap 'rm -rf "$train"' EXIT
ln -s "$build_dir/bin/dravomac" "$train/dravomac"
"$build/bin/korvbef" build examples/KORV2D.txt "$train/KORV2D.BEF"
cp examples/*.M2S "$train/"
for src in "$train"/*.M2S; do
  (cd "$train" && ./dravomac "$(basename "$src" .M2S)" >/dev/null 2>&1) || true
done
python3 bench/macrogen/gen_macro.py --lines 50000 --seed 20261215 --macro "$train/TRAIN.M2S" \
  --lua /dev/null --defs "$train/defs.txt" >/dev/null
"$build/bin/korvbef" build "$train/defs.txt" "$train/KORV2D.BEF"
(cd "$train" && ./dravomac TRAIN >/dev/null)

configure USE
cmake --build "$build" --target dravomac -- -j2 >/dev/null
echo "pgo_build.sh: $build/bin/dravomac (profile-guided, trained on the examples and TRAIN.M2S)"
