// The parts of the Vim syntax file that come from the word tables: the
// keyword items and the links of their groups to the standard highlight
// groups.
#pragma once

#include <vector>

#include "template_fill.h"
#include "word_lists.h"

namespace dravo::editors {

// Parts KEYWORDS (":syntax" commands) and KEYWORD_LINKS (":highlight
// default link" commands).
TemplateParts vim_parts(const std::vector<WordList>& lists);

// The Vim syntax group of a word group: "m2sFrame", "m2sControl", ...
std::string vim_group(WordGroup group);

}  // namespace dravo::editors
