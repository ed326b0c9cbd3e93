#!/usr/bin/env bash
# STAND-IN for "dravomac --check", only for the test of the Vim compiler
# settings' errorformat until the real program has that mode: prints the
# lines "dravomac --check" prints for ZWEI_FEHLER.M2S (a numbered error, a
# syntax error, the summary), and for a file that cannot be read its fatal
# line and the summary.
#   dravomac_check_standin.sh --check FILE
set -u
if [ $# -ne 2 ] || [ "$1" != --check ]; then
  echo "usage: dravomac_check_standin.sh --check FILE" >&2
  exit 2
fi
file=$2
if [ ! -r "$file" ]; then
  echo "$file: Datei nicht lesbar"
else
  echo "$file:4: Fehler 202: Variable bereits deklariert"
  echo "$file:5: Syntaxfehler: erwartet Zeilenende"
fi
echo "1 Datei geprueft, 1 mit Fehlern"
exit 1
