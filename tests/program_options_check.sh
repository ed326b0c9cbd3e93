#!/usr/bin/env bash
# Every program answers --help and --version on standard output with status
# 0, and a wrong command line on standard error: one table over all of them.
# Each row runs in an empty directory without a display, so no window can
# open, and the directory must stay empty.
#
#   program_options_check.sh BINDIR
set -u
bin=$1
failures=0

# program | arguments | status | stream that must hold text (out/err; err+out:
# the error stream, and the output stream not empty either) | text it must
# start with
rows=(
  "dravomac|--help|0|out|Usage: dravomac"
  "dravomac|--version|0|out|dravomac "
  # the banner comes before the source is opened
  "dravomac|--bogus|1|err+out|ERROR: --bogus.M2S"
  "dravomac||1|err|"
  "korvbef|--help|0|out|Usage: korvbef"
  "korvbef|--version|0|out|korvbef "
  "korvbef|--bogus|2|err|korvbef: "
  "korvbef||2|err|korvbef: "
  "kvzgen|--help|0|out|Usage: kvzgen"
  "kvzgen|--version|0|out|kvzgen "
  "kvzgen|--bogus|2|err|kvzgen: "
  "kvzgen||2|err|kvzgen: "
  "m2edump|--help|0|out|"
  "m2edump|--version|0|out|m2edump "
  "m2edump|--bogus|2|err|m2edump: "
  "m2edump||2|err|m2edump: "
  "KorvZeit|--help|0|out|"
  "KorvZeit|--version|0|out|KorvZeit "
  "KorvZeit|--bogus|2|err|KorvZeit: "
  "KorvZeit||1|err|KorvZeit: "
  "dravomac-lsp|--help|0|out|"
  "dravomac-lsp|--version|0|out|dravomac-lsp "
)

for row in "${rows[@]}"; do
  IFS='|' read -r program arguments want_status stream prefix <<<"$row"
  [ -x "$bin/$program" ] || continue
  dir=$(mktemp -d)
  # shellcheck disable=SC2086
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir/.home" XDG_CONFIG_HOME="$dir/.home" \
     "$bin/$program" $arguments >"$dir.out" 2>"$dir.err" </dev/null)
  status=$?
  what="$program ${arguments:-(no arguments)}"
  other=$([ "$stream" = out ] && echo err || echo out)
  both=0
  if [ "$stream" = err+out ]; then stream=err both=1; fi
  problem=""
  if [ "$status" != "$want_status" ]; then
    problem="status $status, not $want_status"
  elif [ ! -s "$dir.$stream" ]; then
    problem="nothing on standard ${stream/err/error}"
  elif ((both)) && [ ! -s "$dir.$other" ]; then
    problem="nothing on standard output"
  elif ((!both)) && [ -s "$dir.$other" ]; then
    problem="unexpected text on standard ${other/err/error}: $(head -c 200 "$dir.$other")"
  elif [ -n "$prefix" ] && [ "$(head -c ${#prefix} "$dir.$stream")" != "$prefix" ]; then
    problem="does not start with '$prefix': $(head -c 200 "$dir.$stream")"
  elif [ -n "$(ls -A "$dir" | grep -v '^\.home$')" ]; then
    problem="left files: $(ls -A "$dir")"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $what: $problem"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
  rm -rf "$dir" "$dir.out" "$dir.err"
done
exit $((failures > 0))
