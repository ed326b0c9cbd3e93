#!/usr/bin/env bash
# "cmake --install" of the editors' files puts them where KDE's editors and
# Debian's Vim look for them; prints what it installed, relative to the prefix.
#   install_test.sh BUILD
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" --component editors >/dev/null
(cd "$prefix" && find . -type f | sort)
