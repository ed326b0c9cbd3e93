#!/bin/sh
# "KorvZeit --print FILE" as the desktop or a terminal starts it: the report
# goes to the default printer through lp without any dialog, and the
# program ends. A stand-in lp first on PATH keeps the job.
set -eu
program=$1
log=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
cat >"$dir/bin/lp" <<SPOOLER
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$dir/args"
cp "\$1" "$dir/job.ps"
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
  */worktime.kvz.ps) ;;
  *) fail "lp got $job" ;;
esac
[ ! -e "$job" ] || fail "the temporary file $job is still there"
grep -q '^%%Page: 1' "$dir/job.ps" || fail "no page"
grep -qF "(Arbeitszeiten an $log)" "$dir/job.ps" || fail "no report in the job"
