#include "parse/expected_tokens.h"

#include <algorithm>

namespace dravo {

namespace {

struct TokenWord {
  std::string_view token;
  std::string_view word;
};

// The tokens that stand for a class of words; every other token is its
// own keyword or character.
constexpr TokenWord class_words[] = {
    {"EOL", "Zeilenende"},          {"\"end of file\"", "Dateiende"}, {"IDENT", "Name"},
    {"INTNUM", "ganze Zahl"},       {"REALNUM", "Zahl"},              {"STRING", "Text"},
    {"STRNAME", "Textvariable"},    {"LABELNAME", "Marke"},           {"MENUNAME", "Menuename"},
    {"PARAMNAME", "Parameter"},     {"RELOP", "Vergleich"},           {"INTFORMAT", "Format"},
    {"REALFORMAT", "Format"},       {"DOT_X", ".X"},                  {"DOT_Y", ".Y"},
    {"DOT_Z", ".Z"},          {"'+'", "Rechenzeichen"},         {"'-'", "Rechenzeichen"},
    {"'*'", "Rechenzeichen"}, {"'/'", "Rechenzeichen"},
};

std::string_view word_of(std::string_view token) {
  for (const TokenWord& w : class_words)
    if (w.token == token) return w.word;
  return token;
}

}  // namespace

std::string expected_text(const std::vector<std::string_view>& token_names) {
  std::vector<std::string_view> words;
  for (std::string_view name : token_names) {
    const std::string_view word = word_of(name);
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  if (words.empty() || words.size() > max_expected_alternatives) return {};
  std::string text(words[0]);
  for (std::size_t i = 1; i < words.size(); ++i) text.append(i + 1 == words.size() ? " oder " : ", ").append(words[i]);
  return text;
}

}  // namespace dravo
