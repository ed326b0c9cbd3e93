// Quick fix for "Variable nicht deklariert": declare the name as INTEGER,
// DOUBLE, PUNKT or CHARACTER, on a line of its own in the declaration part
// where its section may stand. Only the kinds its uses take are offered:
// each fix is compiled first, and offered when the name's error is gone and
// no other error came.
#include <algorithm>
#include <tuple>

#include "declaration_place.h"
#include "definitions.h"
#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

namespace {

constexpr int32_t undeclared_variable = 201;
constexpr dravo::NameKind declared_kinds[] = {dravo::NameKind::integer, dravo::NameKind::double_,
                                              dravo::NameKind::point, dravo::NameKind::character};

// The undeclared name the diagnostic stands on.
const dravo::DeclaredName* undeclared_at(const dravo::CompileResult& compiled, const dravo::SourceSpan& where) {
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (name.kind != dravo::NameKind::undeclared) continue;
    for (const dravo::SourceSpan& use : name.references)
      if (use.line == where.line && use.column == where.column) return &name;
  }
  return nullptr;
}

// A line inserted after a line of the text (0: before the first).
struct Insertion {
  json edit;
  std::string text;  // the whole text with the line inserted
};

Insertion insert_line(const std::string& text, const LineIndex& lines, int32_t after, const std::string& line) {
  // Past the last line there is no line start to insert at: the text gets
  // its line end first.
  if (after >= lines.line_count()) {
    const int32_t last = lines.line_count() - 1;
    const json end = {{"line", last}, {"character", lines.utf16_length(last)}};
    return {{{"range", {{"start", end}, {"end", end}}}, {"newText", "\n" + line}}, text + "\n" + line};
  }
  const json start = {{"line", after}, {"character", 0}};
  std::string changed = text;
  changed.insert(lines.offset(after, 0), line + "\n");
  return {{{"range", {{"start", start}, {"end", start}}}, {"newText", line + "\n"}}, std::move(changed)};
}

// An error as it stands before a line was inserted after line
// inserted_after (-1: none was).
using ErrorKey = std::tuple<int, int32_t, int32_t, int32_t, int32_t>;
ErrorKey error_key(const dravo::Diagnostic& d, int32_t inserted_after) {
  const auto before = [&](int32_t line) { return inserted_after >= 0 && line > inserted_after + 1 ? line - 1 : line; };
  return {static_cast<int>(d.kind), d.number, before(d.where.line), d.where.column, before(d.printed_line)};
}

// Whether the fixed text compiles with the name's errors gone and no other
// error that the text did not have.
bool fixes_alone(const dravo::CompileResult& original, const std::string& fixed_text, int32_t inserted_after,
                 const dravo::DeclaredName& name, const Definitions& definitions) {
  const dravo::CompileResult fixed =
      dravo::compile_source(fixed_text, definitions.file(), {.index = false, .listing = false});
  std::vector<ErrorKey> had;
  for (const dravo::Diagnostic& d : original.diagnostics) had.push_back(error_key(d, -1));
  std::sort(had.begin(), had.end());
  for (const dravo::Diagnostic& d : fixed.diagnostics) {
    const ErrorKey key = error_key(d, inserted_after);
    if (d.number == undeclared_variable) {
      for (const dravo::SourceSpan& use : name.references)
        if (std::get<2>(key) == use.line && std::get<3>(key) == use.column) return false;
    }
    const auto found = std::lower_bound(had.begin(), had.end(), key);
    if (found == had.end() || *found != key) return false;
    had.erase(found);
  }
  return true;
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
    for (const dravo::NameKind kind : declared_kinds) {
      const std::string word = kind_word(kind);
      const int32_t after = declaration_place(compiled.index, kind);
      const Insertion insertion = insert_line(request.document.text(), lines, after, word + " " + name->name);
      if (!fixes_alone(compiled, insertion.text, after, *name, request.definitions)) continue;
      actions.push_back({{"title", name->name + " als " + word + " deklarieren"},
                         {"kind", "quickfix"},
                         {"diagnostics", matching},
                         {"edit", {{"changes", {{request.document.uri(), json::array({insertion.edit})}}}}}});
    }
  }
  return actions;
}

}  // namespace korvlsp
