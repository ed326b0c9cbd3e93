// Diagnostics: what dravomac prints for the same source, one diagnostic per
// reported error, on the token where the compiler knows it, else on the
// whole line.
#include "language_features.h"

namespace korvlsp {

namespace {

// A syntax error's console line names only its line; the editor shows the
// words before it.
constexpr const char* syntax_error_text = "Syntax - Fehler";

json diagnostic(const LineIndex& lines, const dravo::Diagnostic& found) {
  const bool syntax = found.kind == dravo::DiagnosticKind::syntax_error && found.text.empty();
  json d = {{"range", lsp_range(lines, found.where)},
            {"severity", 1},
            {"source", "dravomac"},
            {"message", syntax ? syntax_error_text : found.text}};
  if (found.number != 0) d["code"] = found.number;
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
      list.push_back(diagnostic(document.lines(), found));
  }
  return {{"uri", document.uri()}, {"version", document.version()}, {"diagnostics", list}};
}

}  // namespace korvlsp
