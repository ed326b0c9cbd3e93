// Completion: the keywords with their syntax, the declared variables and
// labels, and snippets for the blocks (IF, IF with ELSE, WHILE, REPEAT);
// after "#" the menu names, after "$" the parameter names of the
// definition file.
#include <cctype>

#include "keyword_words.h"
#include "language_features.h"
#include "source_names.h"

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

}  // namespace

json completion(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  if (const int32_t start = host_word_start(request.lines().line(at.line - 1), at.column); start >= 0)
    return host_names(request, at, start);
  json items = json::array();
  for (const LanguageWord& word : language_words())
    items.push_back({{"label", word.name},
                     {"kind", item_keyword},
                     {"detail", word.syntax},
                     {"documentation", word.description}});
  for (const dravo::DeclaredName& name : request.compiled().index.names) {
    if (!is_declared(name) || name.kind == dravo::NameKind::macro) continue;
    items.push_back({{"label", name.name},
                     {"kind", name.kind == dravo::NameKind::label ? item_reference : item_variable},
                     {"detail", kind_word(name.kind)}});
  }
  for (const Snippet& snippet : snippets)
    items.push_back({{"label", snippet.label},
                     {"kind", item_snippet},
                     {"insertText", snippet.body},
                     {"insertTextFormat", format_snippet}});
  return {{"isIncomplete", false}, {"items", items}};
}

}  // namespace korvlsp
