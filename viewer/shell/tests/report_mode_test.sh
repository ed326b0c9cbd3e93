#!/bin/sh
# "KorvZeit --report FILE" with no display: the report on standard output.
# The window with no display: a message and a failure.
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Header: 4 bytes, record count 2 (header and one period), 48 bytes unused.
# Period: 2024, "Jan", "abc", 0, 8:05:00, day 5, 12:30:00, program 1, -1.
printf '\000\000\000\000\002\000\000\000' >"$dir/one.kvz"
head -c 48 /dev/zero >>"$dir/one.kvz"
printf '\350\007\000\000Janabc\000\000\000\000' >>"$dir/one.kvz"
printf '\010\000\000\000\005\000\000\000\000\000\000\000\005\000\000\000' >>"$dir/one.kvz"
printf '\014\000\000\000\036\000\000\000\000\000\000\000\001\000\000\000' >>"$dir/one.kvz"
printf '\377\377\377\377\000\000\000\000\000\000' >>"$dir/one.kvz"
expected="Arbeitszeiten an $dir/one.kvz

2024   5.Jan   quendrix   von  8: 5 bis 12:30   =   4:25: 0

Summe: 4 Stunden 25 Minuten"
actual=$("$program" --report "$dir/one.kvz")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi

# The window needs a display; without one the program says so and ends at
# once. (Printing needs none: print_output_test.sh.)
status=0
errors=$(timeout 60 "$program" "$dir/one.kvz" 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 1 ]; then
  echo "the window without a display: exit status $status" >&2
  exit 1
fi
case $errors in
  *'KorvZeit: Keine grafische Anzeige erreichbar. Ohne Anzeige arbeiten --report, --summary, --export, --pdf und --list-holidays (siehe "KorvZeit --help").'*) ;;
  *) printf 'no message about the display:\n%s\n' "$errors" >&2; exit 1 ;;
esac
