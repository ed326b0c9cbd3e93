// The parts of the KDE syntax definition that come from the word tables:
// the keyword lists, the rules that find their words and the styles of the
// groups.
#pragma once

#include <vector>

#include "template_fill.h"
#include "word_lists.h"

namespace dravo::editors {

// Parts KEYWORD_LISTS (<list> elements), KEYWORD_RULES (rules of the main
// context) and KEYWORD_STYLES (<itemData> elements).
TemplateParts kate_parts(const std::vector<WordList>& lists);

// The attribute (item data) name of a word group: "Frame", "Control Flow", ...
std::string_view kate_attribute(WordGroup group);

}  // namespace dravo::editors
