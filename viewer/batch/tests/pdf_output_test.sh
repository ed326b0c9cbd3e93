#!/bin/sh
# "KorvZeit --pdf" without a display: the PDF holds the report's text, every
# line of a long log on as many pages as it needs, and a summary's chart.
set -eu
program=$1
kvzgen=$2
sample=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/pdf_text.sh"

# The sample: one page with the report's every line.
"$program" --pdf="$dir/sample.pdf" "$sample" || fail "--pdf of the sample failed"
[ "$(pages "$dir/sample.pdf")" = 1 ] || fail "the sample takes $(pages "$dir/sample.pdf") pages"
"$program" --report "$sample" | squeeze >"$dir/sample.expected"
pdftotext -layout "$dir/sample.pdf" - | squeeze >"$dir/sample.actual"
diff "$dir/sample.expected" "$dir/sample.actual" >&2 || fail "the PDF's text is not the report"
pdftotext -layout "$dir/sample.pdf" - | grep -q 'Seite 1 von 1' || fail "no page number"
pdftotext -layout "$dir/sample.pdf" - | grep -q '^2024 *4.Mär' || fail "no Mär line"

# The timesheet: its PDF holds the lines of the text, the night shift
# (7 March) ending on the next day, and the lines to sign.
printf '2024-03-08 Urlaub halb\n' >"$dir/abwesend.txt"
set -- --timesheet=2024-03 --name="Erika Mustermann" --holidays=BY --absences="$dir/abwesend.txt" \
  --target=8:00 --balance-start=2:30 "$sample"
"$program" "$@" --pdf="$dir/timesheet.pdf" || fail "--timesheet --pdf failed"
"$program" "$@" | squeeze >"$dir/timesheet.expected"
pdftotext -layout "$dir/timesheet.pdf" - | squeeze | grep -v '^Seite ' >"$dir/timesheet.actual"
diff "$dir/timesheet.expected" "$dir/timesheet.actual" >&2 || fail "the timesheet's PDF is not its text"
grep -q '^Do *2024-03-07 *08:00 *01:15+1 ' "$dir/timesheet.actual" || fail "no night shift in the timesheet"
grep -q 'Unterschrift Vorgesetzte/r' "$dir/timesheet.actual" || fail "no signature line in the timesheet"
[ "$(pages "$dir/timesheet.pdf")" = 1 ] || fail "the timesheet takes $(pages "$dir/timesheet.pdf") pages"

# A long log: every line on some page, each page numbered, none empty.
"$kvzgen" --generate 2500 "$dir/long.kvz"
"$program" --pdf="$dir/long.pdf" "$dir/long.kvz" || fail "--pdf of the long log failed"
"$program" --report "$dir/long.kvz" | squeeze >"$dir/long.expected"
pdftotext -layout "$dir/long.pdf" - | squeeze >"$dir/long.actual"
diff "$dir/long.expected" "$dir/long.actual" >/dev/null || fail "the long log's PDF lost lines"
count=$(pages "$dir/long.pdf")
lines=$(wc -l <"$dir/long.expected")
# A4 with 10-point lines holds between 40 and 80 lines a page.
[ "$count" -ge $((lines / 80)) ] && [ "$count" -le $((lines / 40 + 1)) ] ||
  fail "$lines lines on $count pages"
page=1
while [ "$page" -le "$count" ]; do
  text=$(pdftotext -layout -f "$page" -l "$page" "$dir/long.pdf" -)
  case $text in *"Seite $page von $count"*) ;; *) fail "page $page has no number" ;; esac
  echo "$text" | grep -q ' von .* bis ' || fail "page $page shows no work period"
  page=$((page + 1))
done

# A summary: the table's text, then a page with the chart.
"$program" --pdf="$dir/week.pdf" --summary=week --target=8:00 "$sample" || fail "--pdf --summary failed"
count=$(pages "$dir/week.pdf")
[ "$count" = 2 ] || fail "the week summary takes $count pages"
pdftotext -f 1 -l 1 -layout "$dir/week.pdf" - | grep -q '^2024-W10 *41:45 *40:00 *+1:45' ||
  fail "no week row in the summary"
chart=$(pdftotext -layout -f 2 -l 2 "$dir/week.pdf" -)
case $chart in *"Arbeitszeiten je Woche in Stunden"*"Soll"*) ;; *) fail "no chart page: $chart" ;; esac

# A PDF that cannot be written: a message, status 1, nothing left behind.
status=0
"$program" --pdf="$dir/none/x.pdf" "$sample" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "unwritable PDF: status $status"
grep -q "^KorvZeit: Fehler beim Schreiben der PDF-Datei" "$dir/err" || fail "no message: $(cat "$dir/err")"
