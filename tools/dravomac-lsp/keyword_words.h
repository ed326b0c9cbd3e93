// The words of the language as the editor features see them: each keyword
// with its syntax and description, from the compiler's keyword table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvlsp {

struct LanguageWord {
  std::string_view name;
  std::string_view syntax;
  std::string_view description;
};

// Every keyword and exact word, each once.
const std::vector<LanguageWord>& language_words();

// The word spelled so (any case; the exact words only in upper case), or
// nullptr.
const LanguageWord* find_language_word(std::string_view spelling);

}  // namespace korvlsp
