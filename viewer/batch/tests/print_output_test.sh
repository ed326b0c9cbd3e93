#!/bin/sh
# "KorvZeit --print" and "--print-to" without a display: the PDF pages of
# --pdf go to lp (a stand-in first on PATH keeps the job); every line,
# "Mär" lines too, is on a page, and no page is blank. Without lp the
# program ends at once with a message.
set -eu
program=$1
kvzgen=$2
sample=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/pdf_text.sh"
mkdir "$dir/bin" "$dir/empty"
cat >"$dir/bin/lp" <<SPOOLER
#!/bin/sh
printf '%s\n' "\$@" >"$dir/args"
for last in "\$@"; do :; done
cp "\$last" "$dir/job.pdf"
SPOOLER
chmod +x "$dir/bin/lp"

"$kvzgen" --generate 400 "$dir/long.kvz"
PATH="$dir/bin:$PATH" timeout 60 "$program" --print "$dir/long.kvz" || fail "--print failed"
job=$(sed -n 1p "$dir/args")
case $job in */long.kvz.pdf) ;; *) fail "lp got $(cat "$dir/args")" ;; esac
[ ! -e "$job" ] || fail "the print file $job is still there"
"$program" --report "$dir/long.kvz" | squeeze >"$dir/expected"
pdftotext -layout "$dir/job.pdf" - | squeeze >"$dir/actual"
diff "$dir/expected" "$dir/actual" >/dev/null || fail "the printed job lost lines"
grep -q 'Mär' "$dir/actual" || fail "no Mär line printed"
count=$(pdfinfo "$dir/job.pdf" | sed -n 's/^Pages: *//p')
[ "$count" -ge 2 ] || fail "the job has $count pages"
page=1
while [ "$page" -le "$count" ]; do
  pdftotext -layout -f "$page" -l "$page" "$dir/job.pdf" - | grep -q ' von .* bis \|Summe' ||
    fail "page $page of $count is blank"
  page=$((page + 1))
done

# A printer's name is one argument, whatever it holds.
PATH="$dir/bin:$PATH" timeout 60 "$program" --print-to 'Büro 2; touch pwned' "$sample" || fail "--print-to failed"
[ "$(sed -n 1p "$dir/args")" = "-d" ] && [ "$(sed -n 2p "$dir/args")" = 'Büro 2; touch pwned' ] ||
  fail "lp got $(cat "$dir/args")"
[ ! -e pwned ] || fail "the printer's name ran as a command"

# No lp and no display: a message within seconds, status 1.
status=0
start=$(date +%s)
limit=$(command -v timeout)
PATH="$dir/empty" "$limit" 20 "$program" --print "$sample" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "--print without lp: status $status"
[ $(($(date +%s) - start)) -lt 10 ] || fail "--print without lp took too long"
grep -q '^KorvZeit: Der Bericht konnte nicht gedruckt werden: Das Druckprogramm lp wurde nicht gefunden' \
  "$dir/err" || fail "no message about lp: $(cat "$dir/err")"

# A file that cannot be read prints nothing.
rm -f "$dir/job.pdf"
status=0
PATH="$dir/bin:$PATH" "$program" --print "$dir/missing.kvz" 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "--print of a missing file: status $status"
grep -q "^KorvZeit: Fehler beim Öffnen von $dir/missing.kvz \[2\]" "$dir/err" || fail "no message: $(cat "$dir/err")"
[ ! -e "$dir/job.pdf" ] || fail "a job was printed"
