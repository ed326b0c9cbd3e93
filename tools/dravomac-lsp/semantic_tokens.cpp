// Semantic tokens: the compiler's own classes of every token, so keywords,
// variables by kind, labels, strings, numbers, comments and menu and
// parameter names look as the compiler reads them.
#include <charconv>
#include <string>

#include "language_features.h"

namespace korvlsp {

namespace {

// The order of these lists numbers the types and modifiers.
enum TokenType { keyword, variable, label, function, string, number, comment, namespace_, parameter, operator_ };
const char* const type_names[] = {"keyword", "variable", "label",     "function", "string",
                                  "number",  "comment",  "namespace", "parameter", "operator"};
// A variable's kind as a modifier bit.
enum Modifier { integer = 1, double_ = 2, point = 4, character = 8, undeclared = 16 };
const char* const modifier_names[] = {"integer", "double", "point", "character", "undeclared"};

struct Look {
  int type;
  int modifiers;
};

Look look_of(dravo::TokenClass token_class) {
  using C = dravo::TokenClass;
  switch (token_class) {
    case C::keyword: return {keyword, 0};
    case C::integer_variable: return {variable, integer};
    case C::double_variable: return {variable, double_};
    case C::point_variable: return {variable, point};
    case C::character_variable: return {variable, character};
    case C::undeclared_name: return {variable, undeclared};
    case C::label: return {label, 0};
    case C::macro_name: return {function, 0};
    case C::number: return {number, 0};
    case C::string:
    case C::format:
    case C::string_definition: return {string, 0};
    case C::comment: return {comment, 0};
    case C::menu_name: return {namespace_, 0};
    case C::parameter_name: return {parameter, 0};
    case C::operator_: return {operator_, 0};
  }
  return {operator_, 0};
}

}  // namespace

json semantic_token_legend() {
  return {{"tokenTypes", type_names}, {"tokenModifiers", modifier_names}};
}

Answer semantic_tokens_text(const RequestContext& request) {
  const LineIndex& lines = request.lines();
  const auto& tokens = request.compiled().index.tokens;
  // Five numbers a token, written as text at once: a JSON value for each
  // of them cost more than all the rest of the request.
  std::string text = "{\"data\":[";
  text.reserve(text.size() + tokens.size() * 5 * 4 + 2);
  const auto write = [&text](int32_t number) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
    text += ',';
  };
  int32_t previous_line = 0, previous_start = 0;
  for (const dravo::SourceToken& token : tokens) {
    const int32_t line = token.span.line - 1;
    if (token.span.column < 0 || line < 0 || line >= lines.line_count() || line < previous_line) continue;
    const int32_t start = lines.utf16_column(line, token.span.column);
    const int32_t length = lines.utf16_column(line, token.span.column + token.span.length) - start;
    if (length <= 0 || (line == previous_line && start < previous_start)) continue;
    const Look look = look_of(token.token_class);
    for (const int32_t number : {line - previous_line, line == previous_line ? start - previous_start : start, length,
                                 look.type, look.modifiers})
      write(number);
    previous_line = line;
    previous_start = start;
  }
  if (text.back() == ',') text.pop_back();
  text += "]}";
  return Answer::of_text(std::move(text));
}

}  // namespace korvlsp
