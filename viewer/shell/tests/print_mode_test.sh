#!/bin/sh
# "KorvZeit --print FILE" as the desktop or a terminal starts it: the report
# goes to the default printer as a PDF through lp without any dialog, and
# the program ends. A stand-in lp first on PATH keeps the job.
set -eu
program=$1
log=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
cat >"$dir/bin/lp" <<SPOOLER
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$dir/args"
cp "\$1" "$dir/job.pdf"
SPOOLER
chmod +x "$dir/bin/lp"

status=0
PATH="$dir/bin:$PATH" XDG_CONFIG_HOME="$dir" timeout 60 "$program" --print "$log" || status=$?
fail() {
  echo "$1" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(head -n 1 "$dir/args")" = 1 ] || fail "lp got more than the file: $(cat "$dir/args")"
job=$(sed -n 2p "$dir/args")
case $job in
  */worktime.kvz.pdf) ;;
  *) fail "lp got $job" ;;
esac
[ ! -e "$job" ] || fail "the temporary file $job is still there"
[ "$(pdfinfo "$dir/job.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "not one page"
pdftotext -layout "$dir/job.pdf" - | grep -qF "Arbeitszeiten an $log" || fail "no report in the job"
pdftotext -layout "$dir/job.pdf" - | grep -q "Summe: 41 Stunden 45 Minuten" || fail "no total in the job"
