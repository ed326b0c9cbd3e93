// Rename: a variable or a label, at its declaration, its placing and every
// use. Keywords, menu and parameter names (the definition file's), the
// macro's name and names never declared are refused with the reason; so is
// a new name the scanner would not read as one name, or one already taken.
#include <algorithm>
#include <cctype>
#include <map>

#include "language_features.h"
#include "lex/keywords.h"
#include "source_names.h"

namespace korvlsp {

namespace {

// The longest word the scanner keeps whole.
constexpr std::size_t max_name_length = 255;
// The longest line the compiler reads whole, in bytes of the text.
constexpr std::size_t max_line_length = 511;

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool is_keyword(const std::string& upper_name) {
  for (int i = 0; i < dravo::keyword_count; ++i)
    if (upper_name == dravo::keyword_table()[i].name) return true;
  for (const dravo::ExactWord& word : dravo::exact_words)
    if (upper_name == word.text) return true;
  return false;
}

// The token under the cursor, if any.
const dravo::SourceToken* token_at(const RequestContext& request, const SourcePosition& at) {
  for (const dravo::SourceToken& token : request.compiled().index.tokens)
    if (span_contains(token.span, at)) return &token;
  return nullptr;
}

// The name to rename, or an error with the German reason.
const dravo::DeclaredName& renamed_name(const RequestContext& request, const SourcePosition& at) {
  const dravo::DeclaredName* name = name_at(request.compiled(), at);
  if (name == nullptr) {
    const dravo::SourceToken* token = token_at(request, at);
    const auto token_class = token != nullptr ? token->token_class : dravo::TokenClass::operator_;
    if (token_class == dravo::TokenClass::keyword)
      throw LspError(error_code::request_failed, "Ein Schlüsselwort kann nicht umbenannt werden.");
    if (token_class == dravo::TokenClass::menu_name || token_class == dravo::TokenClass::parameter_name)
      throw LspError(error_code::request_failed,
                     "Menü- und Parameternamen kommen aus der Definitionsdatei und können nicht umbenannt werden.");
    throw LspError(error_code::request_failed, "Hier steht keine Variable und keine Marke.");
  }
  if (name->kind == dravo::NameKind::macro)
    throw LspError(error_code::request_failed, "Der Makroname kann nicht umbenannt werden.");
  if (!is_declared(*name))
    throw LspError(error_code::request_failed, "Nicht deklarierte Namen können nicht umbenannt werden.");
  return *name;
}

// Why the renamed text would have a line the compiler cuts; empty when it
// has none.
std::string line_too_long(const RequestContext& request, const dravo::DeclaredName& old_name,
                          const std::string& text) {
  std::map<int32_t, std::size_t> length;  // by line from 1
  for (const dravo::SourceSpan& span : occurrences(old_name)) {
    auto [at, first] = length.try_emplace(span.line, request.lines().line(span.line - 1).size());
    at->second = at->second - static_cast<std::size_t>(span.length) + text.size();
  }
  for (const auto& [line, bytes] : length)
    if (bytes > max_line_length)
      return "Mit \"" + text + "\" würde Zeile " + std::to_string(line) + " länger als 511 Zeichen (" +
             std::to_string(bytes) + ").";
  return {};
}

// Why the new name cannot replace the old one; empty when it can.
std::string refusal(const RequestContext& request, const dravo::DeclaredName& old_name, const std::string& text) {
  const bool starts_well = !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_');
  const bool rest_well = std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 128 && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  });
  if (!starts_well || !rest_well || text.size() > max_name_length)
    return "\"" + text + "\" ist kein gültiger Name (Buchstabe oder _, dann Buchstaben, Ziffern oder _).";
  const std::string key = upper(text);
  if (is_keyword(key)) return "\"" + text + "\" ist ein Schlüsselwort.";
  if (key != old_name.name) {
    for (const dravo::DeclaredName& other : request.compiled().index.names)
      if (other.name == key) return "\"" + text + "\" ist bereits deklariert.";
  }
  return line_too_long(request, old_name, text);
}

}  // namespace

json prepare_rename(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::DeclaredName& name = renamed_name(request, at);
  for (const dravo::SourceSpan& span : occurrences(name))
    if (span_contains(span, at)) return {{"range", lsp_range(request.lines(), span)}, {"placeholder", name.name}};
  return nullptr;
}

json rename(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const json& new_name = required(request.params, "newName");
  if (!new_name.is_string()) throw LspError(error_code::invalid_params, "newName is not a string");
  const dravo::DeclaredName& name = renamed_name(request, at);
  const std::string text = new_name.get<std::string>();
  if (const std::string why = refusal(request, name, text); !why.empty())
    throw LspError(error_code::request_failed, why);
  json edits = json::array();
  for (const dravo::SourceSpan& span : occurrences(name))
    edits.push_back({{"range", lsp_range(request.lines(), span)}, {"newText", text}});
  return {{"changes", {{request.document.uri(), edits}}}};
}

}  // namespace korvlsp
