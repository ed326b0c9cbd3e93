#!/bin/sh
# "KorvZeit --pdf" at its limits: a PDF of exactly 2,000 pages is written,
# one of a page more is refused at once (status 2, no file); a PDF ended by
# a signal while it is written leaves the old one and no temporary behind.
# The lines a page holds are read off a PDF of the same face, not assumed.
set -eu
program=$1
kvzgen=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/pdf_text.sh"

# The first page of a long report: its heading line, an empty line and as
# many work periods as fit.
"$kvzgen" --generate 300 "$dir/probe.kvz"
"$program" --pdf="$dir/probe.pdf" "$dir/probe.kvz" || fail "--pdf of the probe failed"
periods=$(pdftotext -layout -f 1 -l 1 "$dir/probe.pdf" - | grep -c ' von .* bis ')
per_page=$((periods + 2))

# A report has 4 lines besides its work periods.
"$kvzgen" --generate $((2000 * per_page - 4)) "$dir/edge.kvz"
"$program" --pdf="$dir/edge.pdf" "$dir/edge.kvz" || fail "the PDF of 2000 pages was refused"
[ "$(pages "$dir/edge.pdf")" = 2000 ] || fail "the edge PDF has $(pages "$dir/edge.pdf") pages"

"$kvzgen" --generate $((2000 * per_page - 3)) "$dir/over.kvz"
status=0
"$program" --pdf="$dir/over.pdf" "$dir/over.kvz" 2>"$dir/err" || status=$?
[ "$status" = 2 ] || fail "a PDF of 2001 pages: status $status"
printf '%s\n' "KorvZeit: Das PDF hätte 2001 Seiten, mehr als 2000." \
  "KorvZeit: Bitte den Zeitraum mit --from und --to oder mit --program eingrenzen, oder mit --summary zusammenfassen." \
  >"$dir/expected"
diff "$dir/expected" "$dir/err" >&2 || fail "not the refusal"
[ ! -e "$dir/over.pdf" ] || fail "a refused PDF was written"

# Ended by a signal while the pages are drawn: the old PDF stays, and no
# temporary. A job in the background takes SIGINT as one in the foreground
# would only when it is given back its default.
"$kvzgen" --generate $((500 * per_page)) "$dir/mid.kvz"
for signal in INT TERM HUP; do
  cp "$dir/probe.pdf" "$dir/keep.pdf"
  env --default-signal="$signal" "$program" --pdf="$dir/keep.pdf" "$dir/mid.kvz" 2>/dev/null &
  pid=$!
  tries=0
  until ls -A "$dir" | grep -q '^\.keep\.pdf\.'; do
    tries=$((tries + 1))
    [ "$tries" -lt 3000 ] || fail "no temporary of keep.pdf while it is written"
    sleep 0.01
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -gt 128 ] || fail "SIG$signal: status $status"
  ! ls -A "$dir" | grep -q '^\.keep\.pdf\.' || fail "SIG$signal left a temporary"
  cmp -s "$dir/probe.pdf" "$dir/keep.pdf" || fail "SIG$signal changed keep.pdf"
done
