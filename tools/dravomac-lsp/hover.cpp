// Hover: a variable's kind and declaration line, a label's placing, a
// keyword's syntax and description from the compiler's keyword table, a
// menu's number and a parameter's code and type from the definition file, an
// "@n" reference's header line.
#include "keyword_words.h"
#include "language_features.h"
#include "source_names.h"
#include "string_references.h"

namespace korvlsp {

namespace {

json markdown(const std::string& text, const json& range) {
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", range}};
}

std::string name_text(const dravo::DeclaredName& name) {
  const std::string line = [&] { return std::to_string(name.declaration.line); }();
  switch (name.kind) {
    case dravo::NameKind::macro: return "`BEGIN MAKRO " + name.name + "`";
    case dravo::NameKind::label:
      return "`MARKE " + name.name + "` (Zeile " + line + ")\n\n" +
             (name.placement.line > 0 ? "gesetzt in Zeile " + std::to_string(name.placement.line)
                                      : std::string("nirgends gesetzt"));
    case dravo::NameKind::undeclared: return "`" + name.name + "`: nicht deklariert";
    default: {
      // Appended piece by piece: GCC 12 warns (-Wrestrict) on "..." + std::string&& here.
      std::string text = "`";
      text.append(kind_word(name.kind)).append(" ").append(name.name);
      return text.append("`\n\ndeklariert in Zeile ").append(line);
    }
  }
}

std::string host_name_text(const RequestContext& request, const dravo::SourceToken& token, const std::string& word) {
  if (!request.definitions.loaded()) return "`" + word + "`: keine Definitionsdatei geladen";
  dravo::DefinitionFile& tables = request.definitions.lookup_tables();
  if (token.token_class == dravo::TokenClass::menu_name) {
    const int32_t number = tables.lookup_menu(word.c_str());
    if (number == 0) return "`" + word + "`: kein Menü der Definitionsdatei";
    return "Menü `" + word + "`: Nummer " + std::to_string(number);
  }
  const int32_t code = tables.lookup_parameter(word.c_str());
  if (code == 0) return "`" + word + "`: kein Parameter der Definitionsdatei";
  return "Parameter `" + word + "`: Code " + std::to_string(code) + ", Typ " +
         std::to_string(tables.parameter_type(code));
}

}  // namespace

json hover(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::CompileResult& compiled = request.compiled();
  if (const dravo::StringReference* reference = string_reference_at(compiled, at)) {
    const std::string number = "@" + std::to_string(reference->number);
    const std::string_view line = definition_text(request.lines(), reference->definition_line);
    std::string text = "`";
    if (line.empty()) {
      text.append(number).append("`: nicht definiert");
    } else {
      text.append(line).append("`\n\ndefiniert in Zeile ").append(std::to_string(reference->definition_line));
    }
    return markdown(text, lsp_range(request.lines(), reference->span));
  }
  if (const dravo::DeclaredName* name = name_at(compiled, at)) {
    for (const dravo::SourceSpan& span : occurrences(*name))
      if (span_contains(span, at)) return markdown(name_text(*name), lsp_range(request.lines(), span));
  }
  for (const dravo::SourceToken& token : compiled.index.tokens) {
    if (!span_contains(token.span, at)) continue;
    const std::string word(span_text(request.lines(), token.span));
    if (token.token_class == dravo::TokenClass::keyword) {
      const LanguageWord* known = find_language_word(word);
      if (known == nullptr) continue;
      std::string text = "`";
      text.append(known->syntax).append("`\n\n").append(known->description);
      return markdown(text, lsp_range(request.lines(), token.span));
    }
    if (token.token_class == dravo::TokenClass::menu_name || token.token_class == dravo::TokenClass::parameter_name)
      return markdown(host_name_text(request, token, word), lsp_range(request.lines(), token.span));
  }
  return nullptr;
}

}  // namespace korvlsp
