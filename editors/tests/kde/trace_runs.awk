# Turns kate-syntax-highlighter's format trace (without its colours) into one
# line per source line: runs of one format as {Format|text}, "Normal Text" as
# it is. Reads the definition (for its format names), the source and the
# trace:
#   awk -f trace_runs.awk DEFINITION.xml SOURCE TRACE
#
# The trace prints each source line, a line marking with "|" the column where
# each piece begins, then the formats: each line of formats is followed by a
# line marking the pieces still without one. A line of formats names, from
# left to right, every piece still without a format that begins at least two
# columns behind the end of the last name written on that line.

FILENAME == ARGV[1] {
  while (match($0, /itemData name="[^"]*"/)) {
    names[++name_count] = substr($0, RSTART + 15, RLENGTH - 16)
    $0 = substr($0, RSTART + RLENGTH)
  }
  next
}
FILENAME == ARGV[2] { source[++source_count] = $0; next }
{ trace[++trace_count] = $0 }

function fail(message) {
  print "trace line " p ": " message > "/dev/stderr"
  failed = 1
  exit 1
}

# The longest format name written at column col (from 1) of line.
function name_at(line, col,    i, n, best, after) {
  best = ""
  for (i = 1; i <= name_count; ++i) {
    n = names[i]
    after = substr(line, col + length(n), 1)
    if (substr(line, col, length(n)) == n && (after == "" || after == " " || after == "|") &&
        length(n) > length(best)) best = n
  }
  return best
}

function runs_of(text, count,    out, k, piece, format, from, to) {
  out = ""
  for (k = 1; k <= count; ++k) {
    from = start[k]; to = k < count ? start[k + 1] : length(text) + 1
    piece = substr(text, from, to - from)
    format = piece_format[k]
    # Pieces of one format are one run.
    while (k < count && piece_format[k + 1] == format) {
      ++k; to = k < count ? start[k + 1] : length(text) + 1
      piece = substr(text, from, to - from)
    }
    out = out (format == "Normal Text" ? piece : "{" format "|" piece "}")
  }
  return out
}

END {
  if (failed) exit 1
  p = 1
  for (s = 1; s <= source_count; ++s) {
    if (trace[p] != source[s]) fail("expected source line " s)
    marks = trace[p + 1]; p += 2
    count = 0
    for (c = 1; c <= length(marks); ++c) if (substr(marks, c, 1) == "|") start[++count] = c
    delete piece_format
    left = count
    while (left > 0) {
      if (p > trace_count) fail("trace ends inside source line " s)
      line = trace[p++]
      last_end = -1
      for (k = 1; k <= count; ++k) {
        if (k in piece_format || start[k] < last_end + 2) continue
        n = name_at(line, start[k])
        if (n == "") fail("no format name at column " start[k])
        piece_format[k] = n; --left
        last_end = start[k] + length(n) - 1
      }
      if (left > 0) ++p  # the marks of the pieces still without a format
    }
    print s ": " runs_of(source[s], count)
  }
  if (p != trace_count + 1) fail("trace goes on after the last source line")
}
