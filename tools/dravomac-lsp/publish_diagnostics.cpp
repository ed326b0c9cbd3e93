// Diagnostics: what dravomac prints for the same source, one diagnostic per
// reported error on the line dravomac names: on the token where the compiler
// knows it, else on the whole line. An error found only after the parser had
// read past its line's end is printed with the next line; it stays there, as
// dravomac and `dravomac --check` say, and points at its token as related
// information.
#include "language_features.h"

namespace korvlsp {

namespace {

// A syntax error's console line names only its line; the editor shows the
// words before it and what the parser expected there.
std::string syntax_error_text(const dravo::Diagnostic& found) {
  std::string text = "Syntax - Fehler";
  if (!found.expected.empty()) text.append(": erwartet ").append(found.expected);
  return text;
}

// An error found at the end of the input is reported on the line after the
// last: the editor shows it on the last line, which it has (the empty rest
// after a final line end is none).
dravo::SourceSpan within(const LineIndex& lines, const dravo::SourceSpan& place) {
  int32_t last = lines.line_count();
  if (last > 1 && lines.line(last - 1).empty()) --last;
  if (place.line <= last) return place;
  return {last, -1, 0};
}

json diagnostic(const LineIndex& lines, const dravo::Diagnostic& found, const std::string& uri) {
  const bool syntax = found.kind == dravo::DiagnosticKind::syntax_error && found.text.empty();
  const bool on_printed_line = found.printed_line == 0 || found.where.line == found.printed_line;
  const dravo::SourceSpan place = on_printed_line ? found.where : dravo::SourceSpan{found.printed_line, -1, 0};
  json d = {{"range", lsp_range(lines, within(lines, place))},
            {"severity", 1},
            {"source", "dravomac"},
            {"message", syntax ? syntax_error_text(found) : found.text}};
  if (found.number != 0) d["code"] = found.number;
  if (!on_printed_line && found.where.line > 0) {
    d["relatedInformation"] = json::array(
        {{{"location", {{"uri", uri}, {"range", lsp_range(lines, found.where)}}},
          {"message", "Betrifft: " + std::string(span_text(lines, found.where))}}});
  }
  return d;
}

}  // namespace

json published_diagnostics(Document& document, const Definitions& definitions) {
  json list = json::array();
  if (!definitions.loaded()) {
    // dravomac stops before the source when it has no definition file.
    list.push_back({{"range", lsp_range(document.lines(), {1, -1, 0})},
                    {"severity", 1},
                    {"source", "dravomac"},
                    {"message", definitions.failure()}});
  } else {
    for (const dravo::Diagnostic& found : document.compiled(definitions, false).diagnostics)
      list.push_back(diagnostic(document.lines(), found, document.uri()));
  }
  return {{"uri", document.uri()}, {"version", document.version()}, {"diagnostics", list}};
}

}  // namespace korvlsp
