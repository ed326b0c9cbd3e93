// The words of the macro language as the editors' highlighting lists them:
// by what they do, and apart from the rest the words that count only in
// exact upper case.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lex/keywords.h"

namespace dravo::editors {

struct WordList {
  WordGroup group;
  bool exact_case;  // the word counts only as written; otherwise in any case
  std::vector<std::string> words;  // in table order
};

// Every keyword once, in the list of its group that ignores case; every
// exact word that is no keyword once, in the list of its group that keeps
// case. Lists in group order, then case-ignoring before exact; no empty list.
std::vector<WordList> word_lists();

// Every group, in the order of WordGroup.
std::span<const WordGroup> all_groups();

// The group's name in lower case: "frame", "declaration", ...
std::string_view group_name(WordGroup group);

// Whether the word is made of name characters only (letters, digits and
// "_"), so an editor's keyword list can hold it; "S-F1" is not.
bool is_plain_word(std::string_view word);

}  // namespace dravo::editors
