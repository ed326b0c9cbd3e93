#include "lex/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

#include "base/test_streams.h"

namespace dravo {
namespace {

using testing::BytesFile;

// Every line read_line delivers with a buffer of `size`, until it reports the
// end, reading the stream in blocks of block_bytes.
std::vector<std::string> lines_of(const std::string& bytes, int size,
                                  std::size_t block_bytes = LineReader::default_block_bytes) {
  BytesFile file(bytes);
  LineReader reader(file.get(), block_bytes);
  std::vector<std::string> lines;
  std::vector<char> buffer(size);
  while (reader.read_line(buffer.data(), size) == 1) lines.emplace_back(buffer.data());
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  int size;
  std::vector<std::string> lines;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ReadLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, DeliversTheLinesAndThenTheEnd) {
  const LineCase& c = GetParam();
  EXPECT_EQ(lines_of(c.bytes, c.size), c.lines);
}

// Small blocks split lines, CR LF pairs and overlong rests between reads.
TEST_P(ReadLineTest, BlockBoundariesChangeNothing) {
  const LineCase& c = GetParam();
  for (const std::size_t block : {1, 2, 3, 5}) {
    EXPECT_EQ(lines_of(c.bytes, c.size, block), c.lines) << "blocks of " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ReadLineTest,
    ::testing::Values(
        LineCase{"empty_file", "", 512, {}},
        LineCase{"lf", "a\nb\n", 512, {"a", "b"}},
        LineCase{"cr_lf", "a\r\nb\r\n", 512, {"a", "b"}},
        LineCase{"lone_cr", "a\rb\r", 512, {"a", "b"}},
        LineCase{"lf_cr_is_two_ends", "a\n\rb", 512, {"a", "", "b"}},
        LineCase{"cr_cr_lf", "a\r\r\nb", 512, {"a", "", "b"}},
        LineCase{"empty_lines", "\n\r\n\r", 512, {"", "", ""}},
        LineCase{"last_line_without_end", "x=1\ny=2", 512, {"x=1", "y=2"}},
        LineCase{"ctrl_z_ends_input", "a\nb\x1A" "c\nd\n", 512, {"a", "b"}},
        LineCase{"ctrl_z_after_cr", "a\r\x1A" "b\n", 512, {"a"}},
        LineCase{"ctrl_z_first", "\x1A" "a\n", 512, {}},
        LineCase{"tabs_and_blanks_kept", "\t a \n", 512, {"\t a "}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Overlong, ReadLineTest,
    ::testing::Values(
        LineCase{"cut_and_rest_skipped", "abcdefgh\nnext\n", 5, {"abcd", "next"}},
        LineCase{"exactly_full_line", "abcd\nnext\n", 5, {"abcd", "next"}},
        LineCase{"rest_ends_with_cr_lf", "abcdefgh\r\nnext", 5, {"abcd", "next"}},
        LineCase{"rest_ends_with_lone_cr", "abcdefgh\rnext", 5, {"abcd", "next"}},
        LineCase{"rest_ends_at_file_end", "abcdefgh", 5, {"abcd"}},
        LineCase{"rest_ends_at_ctrl_z", "abcdefgh\x1Anext\n", 5, {"abcd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLine, SixHundredCharacterLineKeepsFirst511) {
  std::string line(600, 'x');
  line[510] = 'L';  // the last character kept
  line[511] = 'D';  // the first one dropped
  auto lines = lines_of(line + "\nnext\n", 512);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], line.substr(0, 511));
  EXPECT_EQ(lines[1], "next");
}

TEST(ReadLine, NulIsStoredAndEndsTheText) {
  BytesFile file(std::string("ab\0cd\nz\n", 8));
  LineReader reader(file.get());
  char buffer[16];
  ASSERT_EQ(reader.read_line(buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer, 6), std::string("ab\0cd\0", 6));
  ASSERT_EQ(reader.read_line(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "z");
}

TEST(ReadLine, KeepsReportingTheEnd) {
  BytesFile file("a");
  LineReader reader(file.get());
  char buffer[8];
  ASSERT_EQ(reader.read_line(buffer, sizeof buffer), 1);
  EXPECT_EQ(reader.read_line(buffer, sizeof buffer), -1);
  EXPECT_EQ(reader.read_line(buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "");
}

TEST(ReadLine, KeepsReportingTheEndAtCtrlZ) {
  BytesFile file("a\x1A" "b\n");
  LineReader reader(file.get(), 2);
  char buffer[8];
  ASSERT_EQ(reader.read_line(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "a");
  EXPECT_EQ(reader.read_line(buffer, sizeof buffer), -1);
  EXPECT_EQ(reader.read_line(buffer, sizeof buffer), -1);
}

// Lines of every length around a block of 64 KiB, with every kind of line
// end, come out whole.
TEST(ReadLine, LinesAcrossLargeBlocks) {
  std::string bytes;
  std::vector<std::string> expected;
  const char* const ends[] = {"\n", "\r\n", "\r"};
  for (int i = 0; bytes.size() < 3 * LineReader::default_block_bytes; ++i) {
    std::string line(static_cast<std::size_t>(i * 37 % 600 + 1), static_cast<char>('a' + i % 26));
    bytes += line + ends[i % 3];
    expected.push_back(line.substr(0, 511));
  }
  EXPECT_EQ(lines_of(bytes, 512), expected);
}

// Control bytes other than the line ends, and bytes above 127, are text, at
// every position of a long line.
TEST(ReadLine, OtherLowAndHighBytesAreText) {
  const std::string odd = "\x01\t\x0B\x0C\x0E\x19\x1B\x7F\x80\xFF";
  for (std::size_t at = 0; at < 40; ++at) {
    std::string line(40, 'x');
    line.insert(at, odd);
    const std::string ends[] = {"\n", "\r", "\r\n", "\x1A"};
    for (const std::string& end : ends) {
      const std::vector<std::string> expected = {line, "y"};
      EXPECT_EQ(lines_of(line + end + "y\n", 512), end == "\x1A" ? std::vector<std::string>{line} : expected)
          << at;
    }
  }
}

TEST(TrimTrailingBlanks, RemovesSpacesOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"abc   ", "abc"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {"a\t ", "a\t"},
               {"a \t", "a \t"}};
  for (const Case& c : cases) {
    std::string text = c.in;
    trim_trailing_blanks(text.data());
    EXPECT_STREQ(text.c_str(), c.out) << "input \"" << c.in << "\"";
  }
}

}  // namespace
}  // namespace dravo
