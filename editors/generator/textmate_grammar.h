// The part of the TextMate grammar (VS Code) that comes from the word
// tables: the patterns that find the words of each group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template_fill.h"
#include "word_lists.h"

namespace dravo::editors {

// Part KEYWORD_PATTERNS: JSON pattern objects, one a line, separated by
// commas: the whole "patterns" array of the grammar's keyword rules.
TemplateParts textmate_parts(const std::vector<WordList>& lists);

// The scope a word group's words get: "keyword.control.m2s", ...
std::string_view textmate_scope(WordGroup group);

}  // namespace dravo::editors
