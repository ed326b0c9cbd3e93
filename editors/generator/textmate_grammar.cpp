#include "textmate_grammar.h"

#include "regex_escaped.h"

namespace dravo::editors {

namespace {

// A name's characters: a word with other characters than these ("S-F1")
// counts where no name character comes before it, as in the other editors.
constexpr std::string_view name_character = "[A-Za-z0-9_]";
// The characters that continue a word (no delimiters, as KDE's editors
// tell words apart): a word is a keyword only when none of them comes
// right before or after it.
constexpr std::string_view word_character = "[A-Za-z0-9_]|[^\\x00-\\x7F]";

std::string json_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string pattern(WordGroup group, const std::string& regex) {
  return "{ \"name\": \"" + std::string(textmate_scope(group)) + "\", \"match\": \"" +
         json_escaped(regex) + "\" }";
}

// The list's plain words as one alternation, whole words only; also right
// after a token that ends inside a word (\G, where a rule of the grammar
// has just matched it), as KDE's editors find them there.
std::string plain_words_pattern(const WordList& list) {
  std::string alternatives;
  for (const std::string& word : list.words) {
    if (!is_plain_word(word)) continue;
    if (!alternatives.empty()) alternatives += '|';
    alternatives += word;
  }
  if (alternatives.empty()) return {};
  return pattern(list.group, std::string(list.exact_case ? "" : "(?i)") + "(?:\\G|(?<!" +
                                 std::string(word_character) + "))(?:" + alternatives + ")(?!" +
                                 std::string(word_character) + ")");
}

std::vector<std::string> other_words_patterns(const WordList& list) {
  std::vector<std::string> out;
  for (const std::string& word : list.words) {
    if (is_plain_word(word)) continue;
    out.push_back(pattern(list.group, std::string(list.exact_case ? "" : "(?i)") + "(?<!" +
                                   std::string(name_character) + ")" + regex_escaped(word)));
  }
  return out;
}

}  // namespace

std::string_view textmate_scope(WordGroup group) {
  switch (group) {
    case WordGroup::frame: return "keyword.other.frame.m2s";
    case WordGroup::declaration: return "storage.type.m2s";
    case WordGroup::control: return "keyword.control.m2s";
    case WordGroup::logic: return "keyword.operator.logical.m2s";
    case WordGroup::constant: return "constant.language.m2s";
    case WordGroup::function: return "support.function.m2s";
    case WordGroup::command: return "entity.name.function.command.m2s";
    case WordGroup::key: return "support.constant.key.m2s";
  }
  return "source.m2s";
}

TemplateParts textmate_parts(const std::vector<WordList>& lists) {
  std::vector<std::string> patterns;
  for (const WordList& list : lists) {
    if (std::string plain = plain_words_pattern(list); !plain.empty()) patterns.push_back(plain);
    for (std::string& other : other_words_patterns(list)) patterns.push_back(std::move(other));
  }
  std::string out;
  for (const std::string& one : patterns) out += (out.empty() ? "" : ",\n") + one;
  return {{"KEYWORD_PATTERNS", out + "\n"}};
}

}  // namespace dravo::editors
