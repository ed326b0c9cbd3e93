// Quick fix for "Variable nicht deklariert": declare the name as INTEGER,
// DOUBLE, PUNKT or CHARACTER, on a line of its own in the declaration part
// where its section may stand. Only the kinds its uses take are offered:
// each fix is compiled first, and offered when the name's error is gone and
// no other error came. For several names at once one compilation per kind
// declares them all: a name whose lines no other of them shares is settled
// by the errors near its uses there, as long as each new error stands near
// one of the names; the others are compiled each on its own.
#include <algorithm>
#include <array>
#include <optional>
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

// Lines inserted after a line of the text (0: before the first).
struct Insertion {
  json edit;
  std::string text;  // the whole text with the lines inserted
};

// line: one or more lines, joined by line ends.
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

// Where declaration lines went: after line after, this many of them.
struct Inserted {
  int32_t after = -1;  // -1: none
  int32_t count = 0;
};

// An error as it stands before the lines were inserted.
using ErrorKey = std::tuple<int, int32_t, int32_t, int32_t, int32_t>;
ErrorKey error_key(const dravo::Diagnostic& d, Inserted inserted) {
  const auto before = [&](int32_t line) {
    return inserted.after >= 0 && line > inserted.after + inserted.count ? line - inserted.count : line;
  };
  return {static_cast<int>(d.kind), d.number, before(d.where.line), d.where.column, before(d.printed_line)};
}

// What a text with declarations inserted brings: the errors still standing
// on a use of the names declared, and the errors the text did not have.
struct Outcome {
  std::vector<ErrorKey> on_uses;
  std::vector<ErrorKey> added;
};

Outcome outcome_of(const dravo::CompileResult& original, const std::string& fixed_text, Inserted inserted,
                   const std::vector<const dravo::DeclaredName*>& names, const Definitions& definitions) {
  const dravo::CompileResult fixed =
      dravo::compile_source(fixed_text, definitions.file(), {.index = false, .listing = false});
  std::vector<ErrorKey> had;
  for (const dravo::Diagnostic& d : original.diagnostics) had.push_back(error_key(d, {}));
  std::sort(had.begin(), had.end());
  Outcome outcome;
  for (const dravo::Diagnostic& d : fixed.diagnostics) {
    const ErrorKey key = error_key(d, inserted);
    if (d.number == undeclared_variable) {
      for (const dravo::DeclaredName* name : names)
        for (const dravo::SourceSpan& use : name->references)
          if (std::get<2>(key) == use.line && std::get<3>(key) == use.column) outcome.on_uses.push_back(key);
    }
    const auto found = std::lower_bound(had.begin(), had.end(), key);
    if (found == had.end() || *found != key)
      outcome.added.push_back(key);
    else
      had.erase(found);
  }
  return outcome;
}

// Whether an error stands on a line of the name's uses or next to one (an
// error found past a line's end is shown on the next line).
bool near_uses(const ErrorKey& error, const dravo::DeclaredName& name) {
  for (const dravo::SourceSpan& use : name.references)
    for (const int32_t line : {std::get<2>(error), std::get<4>(error)})
      if (line >= use.line - 1 && line <= use.line + 1) return true;
  return false;
}

// Whether another of the names is used on a line of the name's uses or next
// to one, where the errors of the two could mingle.
bool shares_lines(const dravo::DeclaredName& name, const std::vector<const dravo::DeclaredName*>& names) {
  for (const dravo::DeclaredName* other : names) {
    if (other == &name) continue;
    for (const dravo::SourceSpan& mine : name.references)
      for (const dravo::SourceSpan& theirs : other->references)
        if (mine.line >= theirs.line - 2 && mine.line <= theirs.line + 2) return true;
  }
  return false;
}

// What one compilation declaring all the names as one kind says of each:
// true or false where the name stands apart from the others and every new
// error stands near a name (whose own, then); unknown otherwise.
std::vector<std::optional<bool>> settled_together(const Outcome& together,
                                                  const std::vector<const dravo::DeclaredName*>& names) {
  std::vector<std::optional<bool>> settled(names.size());
  for (const ErrorKey& error : together.added)
    if (std::none_of(names.begin(), names.end(), [&](const dravo::DeclaredName* n) { return near_uses(error, *n); }))
      return settled;
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (shares_lines(*names[n], names)) continue;
    const auto own = [&](const ErrorKey& error) { return near_uses(error, *names[n]); };
    settled[n] = std::none_of(together.added.begin(), together.added.end(), own) &&
                 std::none_of(together.on_uses.begin(), together.on_uses.end(), own);
  }
  return settled;
}

// For each name and kind (in the order of declared_kinds), whether
// declaring the name so fixes it alone: its errors gone and no other error
// that the text did not have. places: where each kind's declaration goes.
std::vector<std::array<bool, 4>> fitting_kinds(const RequestContext& request, const std::array<int32_t, 4>& places,
                                               const std::vector<const dravo::DeclaredName*>& names) {
  const dravo::CompileResult& compiled = request.compiled();
  const LineIndex& lines = request.lines();
  std::vector<std::array<bool, 4>> fits(names.size());
  for (std::size_t k = 0; k < std::size(declared_kinds); ++k) {
    const std::string word = kind_word(declared_kinds[k]);
    const int32_t after = places[k];
    const auto outcome = [&](const std::vector<const dravo::DeclaredName*>& some) {
      std::string text;
      for (const dravo::DeclaredName* name : some) text += (text.empty() ? "" : "\n") + word + " " + name->name;
      return outcome_of(compiled, insert_line(request.document.text(), lines, after, text).text,
                        {after, static_cast<int32_t>(some.size())}, some, request.definitions);
    };
    std::vector<std::optional<bool>> settled(names.size());
    if (names.size() > 1) settled = settled_together(outcome(names), names);
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (!settled[n]) {
        const Outcome alone = outcome({names[n]});
        settled[n] = alone.added.empty() && alone.on_uses.empty();
      }
      fits[n][k] = *settled[n];
    }
  }
  return fits;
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

  // The undeclared names asked about, each once, with the client's
  // diagnostics that stand on their first error.
  std::vector<const dravo::DeclaredName*> names;
  std::vector<json> matching;
  for (const dravo::Diagnostic& d : compiled.diagnostics) {
    // The diagnostic stands on the line dravomac prints, its name on the
    // line before when the error was found past that line's end: either
    // line offers the fix.
    const int32_t shown = d.printed_line > 0 ? d.printed_line : d.where.line;
    const auto asked = [&](int32_t line) { return line >= first && line <= last; };
    if (d.number != undeclared_variable || !(asked(shown) || asked(d.where.line))) continue;
    const dravo::DeclaredName* name = undeclared_at(compiled, d.where);
    if (name == nullptr || std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    matching.push_back(json::array());
    for (const json& c : client_diagnostics)
      if (c.value("code", json()) == undeclared_variable && c["range"]["start"]["line"] == shown - 1)
        matching.back().push_back(c);
  }

  std::array<int32_t, 4> places{};
  for (std::size_t k = 0; k < std::size(declared_kinds); ++k)
    places[k] = declaration_place(compiled.index, declared_kinds[k]);
  json actions = json::array();
  const std::vector<std::array<bool, 4>> fits = fitting_kinds(request, places, names);
  for (std::size_t n = 0; n < names.size(); ++n) {
    for (std::size_t k = 0; k < std::size(declared_kinds); ++k) {
      if (!fits[n][k]) continue;
      const std::string word = kind_word(declared_kinds[k]);
      const Insertion insertion = insert_line(request.document.text(), lines, places[k], word + " " + names[n]->name);
      actions.push_back({{"title", names[n]->name + " als " + word + " deklarieren"},
                         {"kind", "quickfix"},
                         {"diagnostics", matching[n]},
                         {"edit", {{"changes", {{request.document.uri(), json::array({insertion.edit})}}}}}});
    }
  }
  return actions;
}

}  // namespace korvlsp
