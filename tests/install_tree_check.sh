#!/usr/bin/env bash
# Installs a build with `cmake --install` into a scratch prefix and checks
# what a user gets: every program with its manual page and bash completion,
# the desktop integration of KorvZeit, the documentation and the examples.
# The pages must render without a complaint from man, the installed programs
# answer --version without a display, and the completions complete.
#
#   tests/install_tree_check.sh BUILD_DIR PACKAGE_NAME PROGRAM...
set -uo pipefail
build=$1 package=$2
shift 2
programs=("$@")

prefix=$(mktemp -d "${TMPDIR:-/tmp}/korv-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "install tree: cmake --install $build failed" >&2
  exit 1
fi
rm -f "$prefix.log"

status=0
fail() {
  echo "install tree: $*" >&2
  status=1
}
need_file() { [ -f "$prefix/$1" ] || fail "missing $1"; }

for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "missing bin/$program"
  need_file "share/bash-completion/completions/$program"
  page=share/man/man1/$program.1.gz
  need_file "$page"

  if ! version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version 2>&1); then
    fail "$program --version failed: $version"
  fi
  first=${version%%$'\n'*}
  [[ $first =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version says \"$first\""

  if [ -f "$prefix/$page" ]; then
    if ! complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/$page" 2>&1 >/dev/null) ||
      [ -n "$complaints" ]; then
      fail "man -l $page: $complaints"
    fi
    # the page is the one of this program and this version
    zcat "$prefix/$page" | grep -qF "\"$first\"" || fail "$page does not name \"$first\""
  fi
done

if [[ " ${programs[*]} " == *" KorvZeit "* ]]; then
  need_file share/applications/korvzeit.desktop
  need_file share/mime/packages/korvzeit.xml
  need_file share/icons/hicolor/scalable/apps/korvzeit.svg
  need_file share/icons/hicolor/scalable/mimetypes/application-x-korvzeit.svg
fi

doc=share/doc/$package
for file in README.md copyright changelog.Debian.gz docs/korvzeit.png docs/korvzeit-overview.png \
  examples/KORV2D.txt examples/RECHTECK.M2S examples/worktime.kvz examples/worktime.txt; do
  need_file "$doc/$file"
done
zcat "$prefix/$doc/changelog.Debian.gz" | head -n 1 | grep -q "^$package (" ||
  fail "$doc/changelog.Debian.gz is not the change log of $package"

# The completions, each run as bash runs it for the words typed so far, in a
# folder holding a file of each kind the programs take.
bash_completion=/usr/share/bash-completion/bash_completion
if [ -f "$bash_completion" ]; then
  work=$prefix/completion-work
  mkdir -p "$work/sub"
  touch "$work"/{A.M2S,b.m2s,c.txt,a.kvz,D.BEF,e.pdf,F.M2E,g.mbe}

  # expect_completion "EXPECTED WORDS" PROGRAM WORD... (the last one is being typed)
  expect_completion() {
    local expected=$1 got
    shift
    got=$(cd "$work" && BASH_COMPLETION=$bash_completion \
      COMPLETION=$prefix/share/bash-completion/completions/$1 bash --norc --noprofile -c '
      COMP_WORDS=("$@")
      set --  # the sourced scripts must not see the words
      source "$BASH_COMPLETION" && source "$COMPLETION" || exit 1
      compopt() { :; }  # only valid while bash itself completes
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="${COMP_WORDS[*]}"
      COMP_POINT=${#COMP_LINE}
      spec=$(complete -p "${COMP_WORDS[0]}") || exit 1
      function=${spec#*-F }
      function=${function%% *}
      "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' \
      completion "$@" 2>&1)
    [ "$got" = "$expected" ] || fail "completion of \"$*\": \"$got\", expected \"$expected\""
  }

  for program in "${programs[@]}"; do
    case $program in
      dravomac)
        expect_completion "--help --version" dravomac -
        expect_completion "A.M2S b.m2s sub" dravomac ""
        ;;
      KorvZeit)
        expect_completion "a.kvz sub" KorvZeit ""
        expect_completion "--summary=" KorvZeit --sum
        expect_completion "day month program week" KorvZeit --summary=
        expect_completion "json" KorvZeit --export=j
        expect_completion "drelox morvak quendrix unbekannt" KorvZeit --program=
        expect_completion "e.pdf sub" KorvZeit --pdf=
        expect_completion "a.kvz sub" KorvZeit --summary=week ""
        expect_completion "" KorvZeit --target=
        expect_completion "month" KorvZeit --summary mo
        ;;
      korvbef)
        expect_completion "build dump" korvbef ""
        expect_completion "c.txt sub" korvbef build ""
        expect_completion "D.BEF sub" korvbef build c.txt ""
        expect_completion "D.BEF sub" korvbef dump ""
        ;;
      m2edump)
        expect_completion "--help --listing --version" m2edump -
        expect_completion "F.M2E g.mbe sub" m2edump --listing ""
        ;;
      kvzgen)
        expect_completion "--generate --help --version" kvzgen --
        expect_completion "c.txt sub" kvzgen ""
        expect_completion "a.kvz sub" kvzgen c.txt ""
        expect_completion "a.kvz sub" kvzgen --generate 10 ""
        ;;
    esac
  done
else
  fail "$bash_completion is missing (package bash-completion)"
fi

exit "$status"
