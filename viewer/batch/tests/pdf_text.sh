# Shared by the PDF and print tests (sourced).
fail() {
  echo "$1" >&2
  exit 1
}
# Text with the page heading and foot taken out, blanks squeezed, no
# empty lines: what the report's lines and the PDF's text have in common.
squeeze() {
  sed -e 's/\f//g' -e 's/[[:space:]][[:space:]]*/ /g' -e 's/^ //' -e 's/ $//' |
    grep -v -e '^$' -e '^KorvZeit: ' -e '^Zeitraum: ' -e '^Seite [0-9]* von [0-9]*$' || true
}
# How many pages the PDF $1 has.
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
