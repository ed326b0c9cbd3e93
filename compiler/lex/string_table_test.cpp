#include "lex/string_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_end.h"
#include "base/test_streams.h"

namespace dravo {
namespace {

class StringTableTest : public ::testing::Test {
 protected:
  // The status the run ended with, or -1 when the line was handled normally.
  int end_status_of(const char* line) {
    try {
      table_.parse_string_definition(line);
    } catch (const RunEnd& end) {
      return end.status;
    }
    return -1;
  }

  testing::CapturedStream err_;
  int32_t line_ = 7;
  StringTable table_{err_.stream(), line_};
};

TEST_F(StringTableTest, HeaderLinesAndTheLineThatEndsIt) {
  struct Case {
    const char* line;
    int result;
  } cases[] = {{"", 1}, {" \t ", 1}, {"@12 = \"Hallo\" // Gruss", 1}, {"\t@3=\"\"", 1},
               {"BEGIN MAKRO X", 0}, {"// @1 = \"a\"", 0}, {"x @1 = \"a\"", 0}};
  for (const Case& c : cases) EXPECT_EQ(table_.parse_string_definition(c.line), c.result) << c.line;
  EXPECT_EQ(table_.strtab_lookup(12), "\"Hallo\"");
  EXPECT_EQ(table_.strtab_lookup(3), "\"\"");
  EXPECT_EQ(err_.text(), "");
}

TEST_F(StringTableTest, LeadingZerosAndUnexpandedReferencesInTheText) {
  EXPECT_EQ(table_.parse_string_definition("@007 =  \"siehe @1\""), 1);
  EXPECT_EQ(table_.strtab_lookup(7), "\"siehe @1\"");
}

// What a fresh table prints for one header line, and whether the run ended.
struct Outcome {
  bool ended;
  std::string printed;
};

Outcome outcome_of(const char* line) {
  testing::CapturedStream err;
  const int32_t line_number = 7;
  StringTable table(err.stream(), line_number);
  try {
    table.parse_string_definition(line);
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
    return {true, err.text()};
  }
  return {false, err.text()};
}

TEST(StringDefinition, MalformedLinesEndTheRun) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      // No number, or number 0: the one message with a line end.
      {"@ = \"x\"", "Zeile 7: String fehlerhaft\n"},
      {"@0 = \"x\"", "Zeile 7: String fehlerhaft\n"},
      {"  @000=\"x\"", "Zeile 7: String fehlerhaft\n"},
      {"@12 \"x\"", "Zeile 7: String 12 fehlerhaft!"},
      {"@12 = \"x", "Zeile 7: String 12 fehlerhaft!"},
      {"@12 = x\"a\"", "Zeile 7: String 12 fehlerhaft!"},
      {"@12abc = \"a\"", "Zeile 7: String 12 fehlerhaft!"},
      {"@12 =", "Zeile 7: String 12 fehlerhaft!"},
      // Beyond the 16-bit number field: refused, not stored under a wrapped number.
      {"@32768 = \"a\"", "Zeile 7: String 32768 fehlerhaft!"},
      {"@99999999999999999999 = \"a\"", "Zeile 7: String 2147483647 fehlerhaft!"},
  };
  for (const Case& c : cases) {
    Outcome outcome = outcome_of(c.line);
    EXPECT_TRUE(outcome.ended) << c.line;
    EXPECT_EQ(outcome.printed, c.message) << c.line;
  }
}

TEST_F(StringTableTest, LargestNumberIsAccepted) {
  EXPECT_EQ(table_.parse_string_definition("@32767=\"z\""), 1);
  EXPECT_EQ(table_.strtab_lookup(32767), "\"z\"");
}

TEST_F(StringTableTest, RedefinitionWarnsAndKeepsTheFirst) {
  table_.parse_string_definition("@5 = \"erster\"");
  line_ = 9;
  EXPECT_EQ(table_.parse_string_definition("@5 = \"zweiter\""), 1);
  EXPECT_EQ(err_.text(), "Zeile 9: Neudefinition String-5 ignoriert!");
  EXPECT_EQ(table_.strtab_lookup(5), "\"erster\"");
}

TEST_F(StringTableTest, UndefinedReferenceWarnsAndGivesEmptyText) {
  table_.strtab_define(1, "\"a\"");
  line_ = 40;
  EXPECT_EQ(table_.strtab_lookup(12), "");
  EXPECT_EQ(err_.text(), "Zeile 40: String-12 nicht definiert!\n");
}

TEST_F(StringTableTest, ThousandAndFirstDefinitionEndsTheRunEvenWhenRepeated) {
  for (int32_t n = 1; n <= StringTable::max_strings; ++n) table_.strtab_define(n, "\"t\"");
  EXPECT_EQ(end_status_of("@1 = \"again\""), 1);
  EXPECT_EQ(err_.text(), "Zu viele Strings!\n");
  EXPECT_EQ(table_.strtab_lookup(1000), "\"t\"");
}

TEST_F(StringTableTest, InitEmptiesTheTable) {
  table_.strtab_define(4, "\"a\"");
  EXPECT_EQ(table_.strtab_init(), 1);
  EXPECT_EQ(table_.strtab_lookup(4), "");
  for (int32_t n = 1; n <= StringTable::max_strings; ++n) table_.strtab_define(n, "\"t\"");
  EXPECT_EQ(table_.strtab_lookup(4), "\"t\"");
}

}  // namespace
}  // namespace dravo
