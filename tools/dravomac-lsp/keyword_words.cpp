#include "keyword_words.h"

#include <cctype>

#include "lex/keywords.h"

namespace korvlsp {

const std::vector<LanguageWord>& language_words() {
  static const std::vector<LanguageWord> words = [] {
    std::vector<LanguageWord> all;
    for (int i = 0; i < dravo::keyword_count; ++i) {
      const dravo::Keyword& k = dravo::keyword_table()[i];
      all.push_back({k.name, k.syntax, k.description});
    }
    for (const dravo::ExactWord& w : dravo::exact_words) {
      bool known = false;
      for (const LanguageWord& word : all) known = known || word.name == w.text;
      if (!known) all.push_back({w.text, w.syntax, w.description});
    }
    return all;
  }();
  return words;
}

const LanguageWord* find_language_word(std::string_view spelling) {
  std::string upper(spelling);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const LanguageWord& word : language_words()) {
    if (word.name != upper) continue;
    bool exact = false;
    for (const dravo::ExactWord& w : dravo::exact_words) exact = exact || w.text == word.name;
    // The scanner compares the cursor words and S-F1, S-F7 exactly.
    if (exact && spelling != word.name) return nullptr;
    return &word;
  }
  return nullptr;
}

}  // namespace korvlsp
