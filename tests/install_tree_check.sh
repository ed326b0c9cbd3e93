#!/usr/bin/env bash
# Installs a build with `cmake --install` into a scratch prefix and checks
# what a user gets: every program with its manual page and bash completion,
# the desktop integration of KorvZeit, the editors' highlighting, the
# documentation and the examples. The pages must render without a complaint
# from man and show the program's command line as their synopsis, the
# installed programs answer --version without a display, the completions
# complete, and Vim and KDE's highlighter take a macro source for one from
# the installed definitions alone.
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
    # help2man found the command line in --help (a German --help's page is
    # headed in German)
    zcat "$prefix/$page" | grep -Eqx '\.SH (SYNOPSIS|ÜBERSICHT)' ||
      fail "$page has no synopsis: help2man did not find the program's command line in its --help"
    # "Ã¼" is an "ü" encoded twice
    if zcat "$prefix/$page" | grep -q 'Ã'; then fail "$page holds twice-encoded text"; fi
  fi
done

if [[ " ${programs[*]} " == *" KorvZeit "* ]]; then
  need_file share/applications/korvzeit.desktop
  need_file share/mime/packages/korvzeit.xml
  need_file share/icons/hicolor/scalable/apps/korvzeit.svg
  need_file share/icons/hicolor/scalable/mimetypes/application-x-korvzeit.svg
fi

# The editors' definitions where KDE's editors and Vim look for them.
kde_syntax=share/org.kde.syntax-highlighting/syntax
vimfiles=share/vim/vimfiles
for file in $kde_syntax/m2s.xml $vimfiles/syntax/m2s.vim $vimfiles/ftdetect/m2s.vim \
  $vimfiles/ftplugin/m2s.vim $vimfiles/compiler/dravomac.vim; do
  need_file "$file"
done

doc=share/doc/$package
for file in README.md copyright changelog.Debian.gz docs/korvzeit.png docs/korvzeit-overview.png \
  examples/KORV2D.txt examples/RECHTECK.M2S examples/worktime.kvz examples/worktime.txt; do
  need_file "$doc/$file"
done
zcat "$prefix/$doc/changelog.Debian.gz" | head -n 1 | grep -q "^$package (" ||
  fail "$doc/changelog.Debian.gz is not the change log of $package"

# The installed example macro opened as a user opens it, with only the
# installed definitions: Vim's filetype, syntax and compiler, and the
# definition KDE's highlighter chooses for it by its name.
sample=$prefix/$doc/examples/RECHTECK.M2S
if [ -f "$prefix/$vimfiles/ftdetect/m2s.vim" ] && [ -f "$sample" ]; then
  found=$(vim -N -u NONE -i NONE -n -es --cmd "set runtimepath^=$prefix/$vimfiles" \
    -c 'filetype plugin on' -c 'syntax on' -c "edit $sample" -c 'compiler dravomac' \
    -c 'put =&filetype . \" \" . get(b:, \"current_syntax\", \"\") . \" \" . &makeprg' \
    -c '$print' -c 'qall!' </dev/null 2>&1)
  [ "$found" = "m2s m2s dravomac --check %:S" ] ||
    fail "Vim with $vimfiles: \"$found\", expected \"m2s m2s dravomac --check %:S\""
fi
if [ -f "$prefix/$kde_syntax/m2s.xml" ] && [ -f "$sample" ]; then
  home=$prefix/kde-home
  mkdir -p "$home"
  # only the installed definitions: none of the user's, no cache
  chosen=$(XDG_DATA_HOME=$home XDG_DATA_DIRS=$prefix/share XDG_CONFIG_HOME=$home \
    XDG_CACHE_HOME=$home XDG_RUNTIME_DIR=$home HOME=$home \
    kate-syntax-highlighter --output-format html "$sample" 2>&1 | grep -o 'Definition ([^)]*)')
  [ "$chosen" = "Definition (KORV2D Macro)" ] ||
    fail "kate-syntax-highlighter with $kde_syntax chose \"$chosen\" for RECHTECK.M2S"
fi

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
        expect_completion "--check --help --version" dravomac -
        expect_completion "A.M2S b.m2s sub" dravomac ""
        expect_completion "A.M2S b.m2s sub" dravomac --check A.M2S ""
        ;;
      dravomac-lsp)
        expect_completion "--help --version" dravomac-lsp -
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
