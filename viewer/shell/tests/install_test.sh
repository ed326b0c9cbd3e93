#!/bin/sh
# Installs the desktop program into a scratch prefix and checks what the
# desktop reads: the desktop file and the *.kvz file type.
set -eu
install_script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake -DCMAKE_INSTALL_PREFIX="$dir" -P "$install_script" >/dev/null
desktop-file-validate "$dir/share/applications/korvzeit.desktop"
update-mime-database "$dir/share/mime" >/dev/null 2>&1
grep -qx 'application/x-korvzeit:\*\.kvz' "$dir/share/mime/globs"
test -x "$dir/bin/KorvZeit"
test -f "$dir/share/icons/hicolor/scalable/apps/korvzeit.svg"
