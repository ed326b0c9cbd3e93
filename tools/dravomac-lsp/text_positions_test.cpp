#include "text_positions.h"

#include <gtest/gtest.h>

namespace korvlsp {
namespace {

struct ColumnCase {
  const char* name;
  std::string line;       // one line of a source, as the client sends it
  int32_t byte_column;    // where the compiler puts a token
  int32_t utf16_column;   // where the client has it
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnConversion : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnConversion, ByteAndUtf16ColumnsMeetBothWays) {
  const ColumnCase& c = GetParam();
  const LineIndex lines(c.line);
  EXPECT_EQ(lines.utf16_column(0, c.byte_column), c.utf16_column);
  EXPECT_EQ(lines.byte_column(0, c.utf16_column), c.byte_column);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ColumnConversion,
    testing::Values(ColumnCase{"Ascii", "A = B + 1", 4, 4},
                    ColumnCase{"UmlautInComment", "// Höhe\nX", 7, 6},
                    ColumnCase{"UmlautsBeforeToken", "TEXT = \"äöü\" X", 16, 13},
                    ColumnCase{"EuroSignThreeBytes", "\"€\" X", 6, 4},
                    ColumnCase{"FourByteCharacterIsTwoUnits", "\"\xF0\x9F\x98\x80\" X", 7, 5},
                    ColumnCase{"Windows1252ByteIsOneUnit", "\"\xE4\" X", 4, 4},
                    ColumnCase{"PastTheEndClampsToLineEnd", "AB", 2, 2}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST(LineIndex, LinesEndWithLfCrLfOrALoneCrAndTheLastMayBeEmpty) {
  const LineIndex lines("A\r\nBC\rD\n\r\nE\n");
  ASSERT_EQ(lines.line_count(), 6);
  EXPECT_EQ(lines.line(0), "A");
  EXPECT_EQ(lines.line(1), "BC");
  EXPECT_EQ(lines.line(2), "D");
  EXPECT_EQ(lines.line(3), "");
  EXPECT_EQ(lines.line(4), "E");
  EXPECT_EQ(lines.line(5), "");
  EXPECT_EQ(lines.offset(1, 1), 4u);
  EXPECT_EQ(lines.offset(2, 0), 6u);
  EXPECT_EQ(lines.line(7), "");
}

}  // namespace
}  // namespace korvlsp
