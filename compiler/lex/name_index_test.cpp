#include "lex/name_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dravo {
namespace {

TEST(NameIndex, FindsWhatWasInsertedAndNothingElse) {
  auto index = std::make_unique<NameIndex>();
  const std::string names[] = {"IF", "A1", "A10", "A", "", "a1"};
  for (int i = 0; i < 6; ++i) index->insert(names[i], i + 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(index->find(names[i]), i + 1) << names[i];
  EXPECT_EQ(index->find("A2"), 0);
  EXPECT_EQ(index->find("A1 "), 0);
  EXPECT_EQ(index->find("I"), 0);
  EXPECT_EQ(index->find("IFF"), 0);
}

TEST(NameIndex, NewestEntryOfANameWins) {
  auto index = std::make_unique<NameIndex>();
  const std::string first = "X";
  const std::string second = "X";  // another copy, as a second declaration stores it
  index->insert(first, 3);
  index->insert("Y", 4);
  index->insert(second, 9);
  EXPECT_EQ(index->find("X"), 9);
  EXPECT_EQ(index->find("Y"), 4);
}

// As many names as the symbol table has slots, all of them kept apart.
TEST(NameIndex, FullSymbolTable) {
  auto index = std::make_unique<NameIndex>();
  std::vector<std::string> names;
  for (int i = 0; i < 1999; ++i) names.push_back(std::string(1, 'N').append(std::to_string(i * 7919)));
  for (int i = 0; i < 1999; ++i) index->insert(names[static_cast<std::size_t>(i)], i + 1);
  for (int i = 0; i < 1999; ++i) ASSERT_EQ(index->find(names[static_cast<std::size_t>(i)]), i + 1);
  EXPECT_EQ(index->find("N1"), 0);
}

}  // namespace
}  // namespace dravo
