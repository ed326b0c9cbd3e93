// Readable names for the cases of value-parameterised tests, made from the
// case's own text. GoogleTest takes only letters, digits and '_' in a name
// and refuses two cases of one name, so the texts are spelled out rather
// than cut down: a statement's operators and grouping parentheses become
// words ("A = -(A + 1)" is A_is_minus_open_A_plus_1_close), where
// "A = (A+B)*C" and "A = A+B*C" would otherwise meet.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dravo::testing {

namespace readable_name_detail {

inline bool is_word_char(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; }

inline void add_word(std::string& name, std::string_view word) {
  if (!name.empty()) name += '_';
  name += word;
}

}  // namespace readable_name_detail

// A description in words ("IF with ELSE"): letters and digits stay, anything
// else joins the words with '_' (IF_with_ELSE).
inline std::string test_name_from_words(std::string_view text) {
  using namespace readable_name_detail;
  std::string name;
  for (std::size_t i = 0; i < text.size();) {
    if (!is_word_char(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && is_word_char(text[end])) ++end;
    add_word(name, text.substr(i, end - i));
    i = end;
  }
  return name.empty() ? "empty" : name;
}

// A statement of the macro language ("X = POT(A, 2)"): its names and numbers
// stay, its operators and the parentheses that group (not those of a call)
// are spoken, the rest only separates.
inline std::string test_name_from_code(std::string_view text) {
  using namespace readable_name_detail;
  static constexpr std::pair<std::string_view, std::string_view> spoken[] = {
      {">=", "at_least"}, {"<=", "at_most"}, {"<>", "not_equal"}, {"\"\"", "empty_text"},
      {"+", "plus"},      {"-", "minus"},    {"*", "times"},      {"/", "over"},
      {"=", "is"},        {"<", "less"},     {">", "greater"},
  };
  std::string name;
  std::vector<bool> grouping;  // per open '(': true when it groups
  for (std::size_t i = 0; i < text.size();) {
    if (is_word_char(text[i])) {
      std::size_t end = i;
      while (end < text.size() && is_word_char(text[end])) ++end;
      add_word(name, text.substr(i, end - i));
      i = end;
      continue;
    }
    if (text[i] == '(') {
      const bool groups = i == 0 || !is_word_char(text[i - 1]);
      grouping.push_back(groups);
      if (groups) add_word(name, "open");
      ++i;
      continue;
    }
    if (text[i] == ')') {
      if (!grouping.empty()) {
        if (grouping.back()) add_word(name, "close");
        grouping.pop_back();
      }
      ++i;
      continue;
    }
    std::size_t length = 1;
    for (const auto& [symbol, word] : spoken) {
      if (text.substr(i, symbol.size()) == symbol) {
        add_word(name, word);
        length = symbol.size();
        break;
      }
    }
    i += length;
  }
  return name.empty() ? "empty" : name;
}

}  // namespace dravo::testing
