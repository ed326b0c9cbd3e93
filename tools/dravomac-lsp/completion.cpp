// Completion: the keywords with their syntax, the declared variables and
// labels, and snippets for the blocks (IF, IF with ELSE, WHILE, REPEAT).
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

}  // namespace

json completion(const RequestContext& request) {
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
