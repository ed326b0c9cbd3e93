#include "word_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dravo::editors {
namespace {

struct Placement {
  WordGroup group;
  bool exact_case;
  int count = 0;
};

std::map<std::string, Placement> placements() {
  std::map<std::string, Placement> seen;
  for (const WordList& list : word_lists()) {
    EXPECT_FALSE(list.words.empty()) << group_name(list.group);
    for (const std::string& word : list.words) {
      Placement& placement = seen.try_emplace(word, Placement{list.group, list.exact_case}).first->second;
      ++placement.count;
    }
  }
  return seen;
}

// The editors know exactly the words the compiler knows, each once, in the
// group the table gives it; case matters only where the scanner compares
// exactly.
TEST(WordLists, HoldEveryKeywordOnceInItsGroupIgnoringCase) {
  const auto seen = placements();
  for (int i = 0; i < keyword_count; ++i) {
    const Keyword& keyword = keyword_table()[i];
    const auto found = seen.find(keyword.name);
    ASSERT_NE(found, seen.end()) << keyword.name;
    EXPECT_EQ(found->second.count, 1) << keyword.name;
    EXPECT_EQ(found->second.group, keyword.group) << keyword.name;
    EXPECT_FALSE(found->second.exact_case) << keyword.name;
  }
}

TEST(WordLists, HoldTheExactWordsThatAreNoKeywordsKeepingCase) {
  const auto seen = placements();
  int exact_only = 0;
  for (const ExactWord& exact : exact_words) {
    const auto found = seen.find(std::string(exact.text));
    ASSERT_NE(found, seen.end()) << exact.text;
    EXPECT_EQ(found->second.group, exact.group) << exact.text;
    if (found->second.exact_case) ++exact_only;
  }
  // BEGIN, ENDE and MAKRO are keywords as well; the cursor words and the
  // shifted keys count only in upper case.
  EXPECT_EQ(exact_only, static_cast<int>(std::size(exact_words)) - 3);
  EXPECT_EQ(static_cast<int>(seen.size()), keyword_count + exact_only);
}

TEST(WordLists, TellNamesFromWordsWithOtherCharacters) {
  EXPECT_TRUE(is_plain_word("DLGSET2DFONT"));
  EXPECT_TRUE(is_plain_word("F3"));
  EXPECT_FALSE(is_plain_word("S-F1"));
  EXPECT_FALSE(is_plain_word(""));
}

}  // namespace
}  // namespace dravo::editors
