// Completion where the cursor stands: at a statement the keywords with
// their syntax, the declared variables and labels, and snippets for the
// blocks (IF, IF with ELSE, WHILE, REPEAT); in an expression the variables
// of the kinds it takes, then the keywords; after "#" the menu names, after
// "$" the parameter names of the definition file; in a string the "@n"
// references of the string-definition header, which stand for a whole
// string; in a comment nothing.
#include <algorithm>
#include <cctype>
#include <vector>

#include "keyword_words.h"
#include "language_features.h"
#include "source_names.h"
#include "string_references.h"

namespace korvlsp {

namespace {

constexpr int item_variable = 6;
constexpr int item_keyword = 14;
constexpr int item_snippet = 15;
constexpr int item_reference = 18;
constexpr int format_snippet = 2;

struct Snippet {
  const char* label;
  const char* body;
};

constexpr Snippet snippets[] = {
    {"IF … ENDIF", "IF (${1:Bedingung}) THEN\n\t$0\nENDIF"},
    {"IF … ELSE … ENDIF", "IF (${1:Bedingung}) THEN\n\t$2\nELSE\n\t$0\nENDIF"},
    {"WHILE … ENDWHILE", "WHILE (${1:Bedingung})\n\t$0\nENDWHILE"},
    {"REPEAT … UNTIL", "REPEAT\n\t$0\nUNTIL (${1:Bedingung})"},
};

constexpr int item_module = 9;
constexpr int item_constant = 21;

// The "#" or "$" word that ends at the cursor: its first byte column, or -1
// when the cursor is not in one.
int32_t host_word_start(std::string_view line, int32_t column) {
  int32_t start = std::min<int32_t>(column, static_cast<int32_t>(line.size()));
  while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '_')) --start;
  return start > 0 && (line[start - 1] == '#' || line[start - 1] == '$') ? start - 1 : -1;
}

json host_names(const RequestContext& request, const SourcePosition& at, int32_t start) {
  json items = json::array();
  const LineIndex& lines = request.lines();
  const int32_t line = at.line - 1;
  const char sign = lines.line(line)[start];
  const dravo::DefinitionFile& tables = request.definitions.file();
  const json range = {{"start", {{"line", line}, {"character", lines.utf16_column(line, start)}}},
                      {"end", {{"line", line}, {"character", lines.utf16_column(line, at.column)}}}};
  for (const dravo::DefinitionFile::Entry& e : sign == '#' ? tables.menus() : tables.parameters()) {
    const std::string word = sign + e.name;
    items.push_back({{"label", word},
                     {"kind", sign == '#' ? item_module : item_constant},
                     {"detail", (sign == '#' ? "Menü Nummer " : "Parameter Code ") + std::to_string(e.number)},
                     {"filterText", word},
                     {"textEdit", {{"range", range}, {"newText", word}}}});
  }
  return {{"isIncomplete", false}, {"items", items}};
}

enum class Place { comment, string, expression, statement };

struct CursorPlace {
  Place place = Place::statement;
  int32_t start = 0;  // a string's opening quote
};

// Where the cursor stands in its line, read from the line's start: a
// double quote opens and closes a string, "//" outside one a comment.
CursorPlace place_in(std::string_view line, int32_t column) {
  const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(column), line.size());
  CursorPlace at;
  bool in_string = false;
  bool open_parenthesis = false, assignment = false;
  for (std::size_t i = 0; i < end; ++i) {
    if (line[i] == '"') {
      in_string = !in_string;
      at.start = static_cast<int32_t>(i);
    } else if (in_string) {
      continue;
    } else if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      return {Place::comment, 0};
    } else if (line[i] == '(') {
      open_parenthesis = true;
    } else if (line[i] == '=') {
      assignment = true;
    }
  }
  if (in_string) return {Place::string, at.start};
  return {open_parenthesis || assignment ? Place::expression : Place::statement, 0};
}

bool is_header_line(const dravo::CompileResult& compiled, int32_t line) {
  for (const dravo::SourceToken& t : compiled.index.tokens)
    if (t.span.line == line && t.token_class == dravo::TokenClass::string_definition) return true;
  return false;
}

// The "@n" references, each replacing the string from its opening quote
// (and its closing one, when the line has it) by the reference.
json string_references(const RequestContext& request, const SourcePosition& at, int32_t quote) {
  const LineIndex& lines = request.lines();
  const int32_t line = at.line - 1;
  const std::string_view text = lines.line(line);
  const std::size_t closing = text.find('"', static_cast<std::size_t>(std::max(at.column, quote + 1)));
  const int32_t end = closing == std::string_view::npos ? at.column : static_cast<int32_t>(closing + 1);
  const json range = {{"start", {{"line", line}, {"character", lines.utf16_column(line, quote)}}},
                      {"end", {{"line", line}, {"character", lines.utf16_column(line, end)}}}};
  json items = json::array();
  for (const dravo::StringDefinition& d : request.compiled().index.string_definitions) {
    const std::string_view definition = definition_text(lines, d.line);
    const std::size_t opening = definition.find('"');
    const std::string word = "@" + std::to_string(d.number);
    items.push_back({{"label", word},
                     {"kind", item_constant},
                     {"detail", std::string(definition)},
                     {"filterText", std::string(opening == std::string_view::npos ? definition : definition.substr(opening))},
                     {"textEdit", {{"range", range}, {"newText", word}}}});
  }
  return items;
}

// The kinds of variable an expression on this line takes: a string
// variable's assignment takes strings, another assignment numbers and
// points (for their components), GOTO labels, anything else every kind of
// variable.
bool is_goto(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line.size() < first + 5) return false;
  std::string word(line.substr(first, 5));
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word == "GOTO " || word == "GOTO\t";
}

std::vector<dravo::NameKind> fitting_kinds(const dravo::CompileResult& compiled, std::string_view line) {
  using K = dravo::NameKind;
  if (is_goto(line)) return {K::label};
  const std::size_t first = line.find_first_not_of(" \t");
  const std::string_view rest = first == std::string_view::npos ? std::string_view() : line.substr(first);
  const std::size_t equals = rest.find('=');
  const std::size_t parenthesis = rest.find('(');
  if (equals == std::string_view::npos || parenthesis < equals) return {K::integer, K::double_, K::point, K::character};
  std::string target(rest.substr(0, equals));
  while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
  for (char& c : target) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (target == "TEXT") return {K::character};
  for (const dravo::DeclaredName& name : compiled.index.names)
    if (name.name == target && name.kind == K::character) return {K::character};
  if (!target.empty() && target[0] == '$') return {K::integer, K::double_, K::point, K::character};
  return {K::integer, K::double_, K::point};
}

json variable_item(const dravo::DeclaredName& name, const std::string& sort) {
  return {{"label", name.name},
          {"kind", name.kind == dravo::NameKind::label ? item_reference : item_variable},
          {"detail", kind_word(name.kind)},
          {"sortText", sort + name.name}};
}

}  // namespace

json completion(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const std::string_view line = request.lines().line(at.line - 1);
  CursorPlace place = place_in(line, at.column);
  if (place.place == Place::statement && is_goto(line.substr(0, static_cast<std::size_t>(at.column))))
    place.place = Place::expression;
  const dravo::CompileResult& compiled = request.compiled();
  if (place.place == Place::comment || is_header_line(compiled, at.line))
    return {{"isIncomplete", false}, {"items", json::array()}};
  if (place.place == Place::string)
    return {{"isIncomplete", false}, {"items", string_references(request, at, place.start)}};
  if (const int32_t start = host_word_start(line, at.column); start >= 0)
    return host_names(request, at, start);
  json items = json::array();
  if (place.place == Place::expression) {
    const std::vector<dravo::NameKind> kinds = fitting_kinds(compiled, line);
    for (const dravo::DeclaredName& name : compiled.index.names)
      if (is_declared(name) && std::find(kinds.begin(), kinds.end(), name.kind) != kinds.end())
        items.push_back(variable_item(name, "0 "));
    for (const LanguageWord& word : language_words())
      items.push_back({{"label", word.name},
                       {"kind", item_keyword},
                       {"detail", word.syntax},
                       {"documentation", word.description},
                       {"sortText", "1 " + std::string(word.name)}});
    return {{"isIncomplete", false}, {"items", items}};
  }
  for (const LanguageWord& word : language_words())
    items.push_back({{"label", word.name},
                     {"kind", item_keyword},
                     {"detail", word.syntax},
                     {"documentation", word.description}});
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (!is_declared(name) || name.kind == dravo::NameKind::macro) continue;
    json item = variable_item(name, "");
    item.erase("sortText");
    items.push_back(item);
  }
  for (const Snippet& snippet : snippets)
    items.push_back({{"label", snippet.label},
                     {"kind", item_snippet},
                     {"insertText", snippet.body},
                     {"insertTextFormat", format_snippet}});
  return {{"isIncomplete", false}, {"items", items}};
}

}  // namespace korvlsp
