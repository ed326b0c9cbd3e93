#!/usr/bin/env bash
# Every program answers --help and --version on standard output with status
# 0 (the help no wider than a terminal of 80 columns), and a wrong command
# line on standard error: one table over all of them.
# Each row runs in an empty directory without a display, so no window can
# open, and the directory must stay empty.
#
#   program_options_check.sh BINDIR
set -u
bin=$1
failures=0

# program | arguments | status | stream that must hold text (out/err; err+
# when a run's banner may stand on standard output too) | text it must start
# with
rows=(
  "dravomac|--help|0|out|Usage: dravomac"
  "dravomac|--version|0|out|dravomac "
  "dravomac|--bogus|1|err+|ERROR: --bogus.M2S"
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

# The first line of a help text wider than a terminal of 80 columns shows
# (characters, not bytes: the German help has umlauts).
too_wide() {
  local line
  while IFS= read -r line; do
    if [ "$(LC_ALL=C.UTF-8 bash -c 'printf %s "${#1}"' _ "$line")" -gt 79 ]; then
      printf '%s\n' "$line"
      return 0
    fi
  done <"$1"
}

for row in "${rows[@]}"; do
  IFS='|' read -r program arguments want_status stream prefix <<<"$row"
  other_may_hold_text=0
  if [ "$stream" = "err+" ]; then stream=err; other_may_hold_text=1; fi
  [ -x "$bin/$program" ] || continue
  dir=$(mktemp -d)
  # shellcheck disable=SC2086
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir/.home" XDG_CONFIG_HOME="$dir/.home" \
     "$bin/$program" $arguments >"$dir.out" 2>"$dir.err" </dev/null)
  status=$?
  what="$program ${arguments:-(no arguments)}"
  other=$([ "$stream" = out ] && echo err || echo out)
  problem=""
  if [ "$status" != "$want_status" ]; then
    problem="status $status, not $want_status"
  elif [ ! -s "$dir.$stream" ]; then
    problem="nothing on standard ${stream/err/error}"
  elif [ "$other_may_hold_text" = 0 ] && [ -s "$dir.$other" ]; then
    problem="unexpected text on standard ${other/err/error}: $(head -c 200 "$dir.$other")"
  elif [ -n "$prefix" ] && [ "$(head -c ${#prefix} "$dir.$stream")" != "$prefix" ]; then
    problem="does not start with '$prefix': $(head -c 200 "$dir.$stream")"
  elif [ "$arguments" = --help ] && wide=$(too_wide "$dir.out") && [ -n "$wide" ]; then
    problem="a line wider than 79 columns: $wide"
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
