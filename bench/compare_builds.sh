#!/usr/bin/env bash
# Runs two dravomac binaries on the same sources and compares everything a
# run leaves behind: the console output (standard output and standard error),
# the exit status and every file of the run folder, byte for byte.
#
#   bench/compare_builds.sh OLD_DRAVOMAC NEW_DRAVOMAC SOURCE.M2S...
#
# Each source is compiled in a folder of its own per binary, by its name
# without the extension, through a link named dravomac beside a copy of the
# definition file (KORV2D_BEF, default examples/KORV2D.txt built with the
# korvbef beside OLD_DRAVOMAC). MUTANTS=N adds N variants of the sources,
# made from them with a fixed seed (SEED): lines dropped, repeated, swapped,
# cut short or with bytes changed, so that the error paths are compared too.
# SHAPES="mix blocks ..." (with LINES, default 3000) adds macros of
# bench/macrogen/gen_macro.py of those shapes. Prints one line per
# difference and a count at the end; the status is 1 when any run differs.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$PWD

if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_DRAVOMAC NEW_DRAVOMAC [SOURCE.M2S...]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
shift 2

work=$(mktemp -d /tmp/compare-builds.XXXXXX)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

bef=${KORV2D_BEF:-}
if [ -z "$bef" ]; then
  bef=$work/KORV2D.BEF
  "$(dirname "$old")/korvbef" build examples/KORV2D.txt "$bef"
fi

mkdir -p "$work/sources"
n=0
add_source() {  # add_source FILE: a copy under a name of its own
  n=$((n + 1))
  cp "$1" "$work/sources/S$n.M2S"
}
for source in "$@"; do add_source "$source"; done

for shape in ${SHAPES:-}; do
  python3 bench/macrogen/gen_macro.py --lines "${LINES:-3000}" --shape "$shape" \
    --macro "$work/gen.M2S" --lua "$work/gen.lua" --defs "$work/gen_defs.txt" 2>/dev/null
  add_source "$work/gen.M2S"
done

if [ "${MUTANTS:-0}" -gt 0 ]; then
  python3 - "$work/sources" "${MUTANTS}" "${SEED:-1}" <<'EOF'
import os, random, sys
folder, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
bases = sorted(f for f in os.listdir(folder) if f.endswith('.M2S'))
texts = [open(os.path.join(folder, f), 'rb').read() for f in bases]
if not texts:
    sys.exit(0)
pieces = [b'IF', b'THEN', b'ELSE', b'ENDIF', b'WHILE', b'ENDWHILE', b'REPEAT', b'UNTIL',
          b'GOTO', b'(', b')', b'=', b'"', b',', b';', b':', b'.X', b'#', b'$', b'//',
          b'\r', b'\t', b'\x00', b'@', b'\xe4', b'999999999999', b'1.5e300', b'INTEGER A',
          b'ENDE MAKRO', b'BEGIN MAKRO X']
for i in range(count):
    lines = rng.choice(texts).split(b'\n')
    for _ in range(rng.randint(1, 4)):
        what = rng.randrange(6)
        at = rng.randrange(len(lines))
        if what == 0 and len(lines) > 1:
            del lines[at]
        elif what == 1:
            lines.insert(at, lines[rng.randrange(len(lines))])
        elif what == 2:
            other = rng.randrange(len(lines))
            lines[at], lines[other] = lines[other], lines[at]
        elif what == 3:
            lines[at] = lines[at][:rng.randint(0, len(lines[at]))]
        elif what == 4:
            line = lines[at]
            cut = rng.randint(0, len(line))
            lines[at] = line[:cut] + rng.choice(pieces) + line[cut:]
        else:
            line = bytearray(lines[at])
            if line:
                line[rng.randrange(len(line))] = rng.randrange(256)
            lines[at] = bytes(line)
    with open(os.path.join(folder, 'M%d.M2S' % i), 'wb') as out:
        out.write(b'\n'.join(lines))
EOF
fi

run() {  # run BINARY FOLDER SOURCE
  local folder=$2
  mkdir -p "$folder"
  ln -s "$1" "$folder/dravomac"
  cp "$bef" "$folder/KORV2D.BEF"
  cp "$3" "$folder/"
  local name
  name=$(basename "$3" .M2S)
  set +e
  (cd "$folder" && ./dravomac "$name" >"$work/out" 2>"$work/err" </dev/null)
  echo "status $?" >"$work/status"
  set -e
  rm "$folder/dravomac"
  mv "$work/out" "$folder/=stdout"
  mv "$work/err" "$folder/=stderr"
  mv "$work/status" "$folder/=status"
}

runs=0
differing=0
for source in "$work"/sources/*.M2S; do
  name=$(basename "$source" .M2S)
  run "$old" "$work/old/$name" "$source"
  run "$new" "$work/new/$name" "$source"
  runs=$((runs + 1))
  if ! diff -r -q "$work/old/$name" "$work/new/$name" >"$work/diff" 2>&1; then
    differing=$((differing + 1))
    echo "differs: $name"
    sed 's/^/  /' "$work/diff"
  else
    rm -rf "${work:?}/old/$name" "${work:?}/new/$name"
  fi
done
echo "$runs runs compared, $differing differ"
[ "$differing" -eq 0 ]
