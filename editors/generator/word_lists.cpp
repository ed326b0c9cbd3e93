#include "word_lists.h"

#include <algorithm>

namespace dravo::editors {

namespace {

constexpr WordGroup groups[] = {
    WordGroup::frame,    WordGroup::declaration, WordGroup::control, WordGroup::logic,
    WordGroup::constant, WordGroup::function,    WordGroup::command, WordGroup::key,
};

bool is_keyword(std::string_view word) {
  const Keyword* table = keyword_table();
  return std::any_of(table, table + keyword_count,
                     [&](const Keyword& keyword) { return word == keyword.name; });
}

WordList keywords_of(WordGroup group) {
  WordList list{group, false, {}};
  const Keyword* table = keyword_table();
  for (int i = 0; i < keyword_count; ++i) {
    if (table[i].group == group) list.words.emplace_back(table[i].name);
  }
  return list;
}

// BEGIN, ENDE and MAKRO are compared exactly only until the keywords are
// registered; from then on they are keywords in any case like the others.
WordList exact_words_of(WordGroup group) {
  WordList list{group, true, {}};
  for (const ExactWord& exact : exact_words) {
    if (exact.group == group && !is_keyword(exact.text)) list.words.emplace_back(exact.text);
  }
  return list;
}

}  // namespace

std::vector<WordList> word_lists() {
  std::vector<WordList> lists;
  for (WordGroup group : groups) {
    for (WordList list : {keywords_of(group), exact_words_of(group)}) {
      if (!list.words.empty()) lists.push_back(std::move(list));
    }
  }
  return lists;
}

std::span<const WordGroup> all_groups() { return groups; }

std::string_view group_name(WordGroup group) {
  switch (group) {
    case WordGroup::frame: return "frame";
    case WordGroup::declaration: return "declaration";
    case WordGroup::control: return "control";
    case WordGroup::logic: return "logic";
    case WordGroup::constant: return "constant";
    case WordGroup::function: return "function";
    case WordGroup::command: return "command";
    case WordGroup::key: return "key";
  }
  return "?";
}

bool is_plain_word(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace dravo::editors
