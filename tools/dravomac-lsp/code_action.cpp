// Quick fix for "Variable nicht deklariert": declare the name as INTEGER,
// DOUBLE, PUNKT or CHARACTER, on a line of its own after the last
// declaration (or after the macro's header and title when there is none).
#include <algorithm>

#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

namespace {

constexpr int32_t undeclared_variable = 201;
constexpr const char* declaring_words[] = {"INTEGER", "DOUBLE", "PUNKT", "CHARACTER"};

// The undeclared name the diagnostic stands on.
const dravo::DeclaredName* undeclared_at(const dravo::CompileResult& compiled, const dravo::SourceSpan& where) {
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (name.kind != dravo::NameKind::undeclared) continue;
    for (const dravo::SourceSpan& use : name.references)
      if (use.line == where.line && use.column == where.column) return &name;
  }
  return nullptr;
}

// The line (from 1) after which the declaration goes.
int32_t declaration_line(const dravo::CompileResult& compiled, const LineIndex& lines) {
  int32_t after = 0;
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (name.kind == dravo::NameKind::macro) {
      after = std::max(after, name.declaration.line);
      // A title line belongs right after the header.
      const std::string_view next = lines.line(name.declaration.line);
      const std::size_t start = next.find_first_not_of(" \t");
      if (start != std::string_view::npos && next.substr(start).starts_with("MWTITEL"))
        after = std::max(after, name.declaration.line + 1);
    } else if (name.kind != dravo::NameKind::undeclared && name.kind != dravo::NameKind::label) {
      after = std::max(after, name.declaration.line);
    }
  }
  return after;
}

// The diagnostics the client sends back, each checked to be one: an object
// with a range on the document and a code, if any, that is a number or a
// string. Anything else is InvalidParams.
json checked_client_diagnostics(const LineIndex& lines, const json& params) {
  if (!params.contains("context")) return json::array();
  const json& diagnostics = required(params["context"], "diagnostics");
  if (!diagnostics.is_array()) throw LspError(error_code::invalid_params, "context.diagnostics is not a list");
  for (const json& d : diagnostics) {
    const json& range = required(d, "range");
    source_position(lines, required(range, "start"));
    source_position(lines, required(range, "end"));
    if (d.contains("code") && !d["code"].is_number_integer() && !d["code"].is_string())
      throw LspError(error_code::invalid_params, "a diagnostic's code is neither a number nor a string");
  }
  return diagnostics;
}

}  // namespace

json code_actions(const RequestContext& request) {
  const LineIndex& lines = request.lines();
  const json& range = required(request.params, "range");
  const int32_t first = source_position(lines, required(range, "start")).line;
  const int32_t last = source_position(lines, required(range, "end")).line;
  const json client_diagnostics = checked_client_diagnostics(lines, request.params);
  const dravo::CompileResult& compiled = request.compiled();

  json actions = json::array();
  std::vector<std::string> offered;
  for (const dravo::Diagnostic& d : compiled.diagnostics) {
    // The diagnostic stands on the line dravomac prints, its name on the
    // line before when the error was found past that line's end: either
    // line offers the fix.
    const int32_t shown = d.printed_line > 0 ? d.printed_line : d.where.line;
    const auto asked = [&](int32_t line) { return line >= first && line <= last; };
    if (d.number != undeclared_variable || !(asked(shown) || asked(d.where.line))) continue;
    const dravo::DeclaredName* name = undeclared_at(compiled, d.where);
    if (name == nullptr || std::find(offered.begin(), offered.end(), name->name) != offered.end()) continue;
    offered.push_back(name->name);
    json matching = json::array();
    for (const json& c : client_diagnostics)
      if (c.value("code", json()) == undeclared_variable && c["range"]["start"]["line"] == shown - 1)
        matching.push_back(c);
    const int32_t after = declaration_line(compiled, lines);
    const json at = {{"line", after}, {"character", 0}};
    // Past the last line there is no line start to insert at: the text
    // gets its line end first.
    const bool at_end = after >= lines.line_count();
    const json position = at_end ? json{{"line", lines.line_count() - 1},
                                        {"character", lines.utf16_length(lines.line_count() - 1)}}
                                 : at;
    for (const char* word : declaring_words) {
      const std::string line = std::string(word) + " " + name->name;
      actions.push_back({{"title", name->name + " als " + word + " deklarieren"},
                         {"kind", "quickfix"},
                         {"diagnostics", matching},
                         {"edit", {{"changes", {{request.document.uri(),
                                                 json::array({{{"range", {{"start", position}, {"end", position}}},
                                                               {"newText", at_end ? "\n" + line : line + "\n"}}})}}}}}});
    }
  }
  return actions;
}

}  // namespace korvlsp
