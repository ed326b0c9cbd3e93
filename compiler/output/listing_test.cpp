/*
 * Runs write_listing end to end and compares its output with expected text. Most cases write a
 * compiled file into a temporary file with CodeWriter, list it and match the captured lines. One
 * case lists hand-made byte strings to show where the listing of a short file stops. Expected
 * lines follow the listing's layout: the name is padded to 12 columns, then each number takes a
 * blank and six columns.
 */
#include "output/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "base/diagnostics.h"
#include "output/code_writer.h"
#include "output/opcodes.h"
#include "output/output_test_support.h"

namespace dravo::test {
namespace {

// The four header lines that write_header() produces: version 8, every other field zero.
const char* const header_lines =
    "Version           8\n"
    "Bildpointer       0\n"
    "Dlgpointer        0      0\n"
    "Version 1, 2      0      0\n";

// A compiled file made by the real writers, and its listing.
class ListingTest : public ::testing::Test {
 protected:
  // std::tmpfile's file is removed when it is closed.
  void TearDown() override { std::fclose(file_); }

  // Lays down the Kennung and the six header longs that list_header reads, giving the lines in
  // header_lines.
  void write_header() {
    writer_.write_kennung();
    writer_.emit4(8, 0, 0, 0);
    writer_.emit2(0, 0);
  }
  std::string listing() {
    // The writer is flushed first so every emitted field is in the file. write_listing then
    // rewinds the file, so the current position does not matter.
    writer_.flush("flush");
    CapturedStream out;
    write_listing(file_, out.stream());
    return out.text();
  }

  // file_ is declared before writer_, so it is opened before CodeWriter is built on it. Moving the
  // declaration below would hand the writer an unset stream.
  std::FILE* file_ = std::tmpfile();
  CapturedStream err_;
  Diagnostics diag_{err_.stream()};
  CodeWriter writer_{file_, diag_};
};

TEST_F(ListingTest, TitleOnlyMacro) {
  write_header();
  writer_.emit_string(op::TITEL, 0, 1, "T");
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(listing(), std::string(header_lines) +
                           "TITEL           951      0      1 T\n"
                           "MAKEND          501\n");
}

TEST_F(ListingTest, HeaderShowsVersionNumbers) {
  write_header();
  // The last header line shows the versions set after the header, and -7 keeps its sign within the
  // six columns.
  writer_.set_versions(3, -7);
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(listing(),
            "Version           8\n"
            "Bildpointer       0\n"
            "Dlgpointer        0      0\n"
            "Version 1, 2      3     -7\n"
            "MAKEND          501\n");
}

TEST_F(ListingTest, EveryOperandLayout) {
  write_header();
  // Opcode 3000 lies above 999, so its line is built through listing_name and number instead of a
  // kept head.
  writer_.emit1(3000);
  writer_.emit1(op::DLGSETSTRING);
  writer_.emit2(op::PUSH, 12);
  writer_.emit3(op::SETINT, 10, -5);
  writer_.emit4(op::ADD, 21, 22, 23);
  writer_.emit_double(op::SETDBL, 7, 2.5);
  // The listing prints 0xDF as its own byte and the last character as '?', so that character is
  // stored as a code unit above 255. The stored length is 5.
  writer_.emit_string(op::SETSTR, 40, 4, "Ma\xDF \x80");
  writer_.emit4(op::DISTPG, 1, 2, 3);
  writer_.emit1(4);
  writer_.emit4(op::CUTGG, 1, 2, 3), writer_.emit3(4, 5, 6);
  writer_.emit4(op::CUTGK, 1, 2, 3), writer_.emit3(4, 5, 6), writer_.emit2(7, 8);
  writer_.emit4(op::CUTKK, 1, 2, 3), writer_.emit3(4, 5, 6), writer_.emit3(7, 8, 9);
  writer_.emit2(op::ABS_INT, 1), writer_.emit1(2);
  writer_.emit1(op::MENU_END);
  // Seven digits overflow the six-column field, so the line gets one column wider rather than
  // being cut.
  writer_.emit1(1234567);
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(listing(), std::string(header_lines) +
                           "Menue          3000\n"
                           "DLGSETSTRING    508\n"
                           "PUSH            608     12\n"
                           "SETINT          724     10     -5\n"
                           "ADD             801     21     22,     23\n"
                           "SETDBL          900      7, 2.500000 \n"
                           "SETSTR          950     40      5 Ma\xDF ?\n"
                           "DISTPG          960      1      2      3      4\n"
                           "CUTGG           970      1      2      3      4      5      6\n"
                           "CUTGK           980      1      2      3      4      5      6      7      8\n"
                           "CUTKK           990      1      2      3      4      5      6      7      8      9\n"
                           "Menue           730      1      2\n"
                           "Menue         49000\n"
                           "Menue        1234567\n"
                           "MAKEND          501\n");
}

TEST_F(ListingTest, LabelShowsItsOwnAddress) {
  write_header();
  writer_.emit_string(op::TITEL, 0, 0, "");
  for (int i = 0; i < 5; ++i) writer_.emit4(op::ADD, 1, 2, 3);
  // LABEL's line shows 120, not the stored 105, because the listing prints the offset where the
  // instruction begins. This assert pins that offset.
  ASSERT_EQ(writer_.Progcount(), 120);
  writer_.emit2(op::LABEL, 105);
  writer_.emit3(op::JMP1, 4, 120);
  writer_.emit1(op::MAKEND);
  const std::string text = listing();
  EXPECT_NE(text.find("\nLABEL           606    120\nJMP1            732      4    120\n"), std::string::npos)
      << text;
}

TEST_F(ListingTest, StopsAfterMakendAndStaysThere) {
  write_header();
  writer_.emit1(op::MAKEND);
  writer_.emit4(1, 2, 3, 4);  // as a dialog block would follow
  EXPECT_EQ(listing(), std::string(header_lines) + "MAKEND          501\n");
  // 28 header bytes plus MAKEND's 4 bytes give 32. The longs after MAKEND stay unread because
  // write_listing seeks back to where listing stopped.
  EXPECT_EQ(std::ftell(file_), 32);
}

TEST_F(ListingTest, TextLongerThanTheLimitIsCutAndReadPast) {
  write_header();
  writer_.emit3(op::SETSTR, 1, 130);
  // Each long holds the code units 'A' then 'B' in little-endian order. The listing shows the
  // first 127 of the 130 units, 63 "AB" pairs and an 'A', and reads past the other 3 so that
  // MAKEND is still found.
  for (int i = 0; i < 65; ++i) writer_.emit1(0x00420041);  // "AB" again and again
  writer_.emit1(op::MAKEND);
  std::string expected = std::string(header_lines) + "SETSTR          950      1    130 ";
  for (int i = 0; i < 63; ++i) expected += "AB";
  expected += "A\nMAKEND          501\n";
  EXPECT_EQ(listing(), expected);
}

TEST_F(ListingTest, TextEndsAtZeroUnit) {
  write_header();
  writer_.emit3(op::SETSTR, 1, 2);
  // The text's second unit is zero, so only "A" is shown even though the length is 2.
  writer_.emit1(0x00000041);  // "A", then U+0000
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(listing(), std::string(header_lines) + "SETSTR          950      1      2 A\nMAKEND          501\n");
}

// Builds expected lines with the real snprintf, so they follow printf's own rules rather than the
// hand formatting.
std::string printed(const char* format, auto... values) {
  char text[512];
  const int n = std::snprintf(text, sizeof text, format, values...);
  return std::string(text, static_cast<std::size_t>(n));
}

// More than three read blocks of instructions with every kind of field, so
// that longs, doubles and texts lie across the blocks' boundaries at every
// alignment.
TEST_F(ListingTest, FieldsAcrossReadBlocks) {
  write_header();
  std::string expected = header_lines;
  // Runs past three 64 KiB read blocks. Text lengths from 0 to 10 change each instruction's size,
  // so the block boundaries fall at varying offsets within every kind of field.
  for (int i = 0; writer_.Progcount() < 3 * 65536 + 1000; ++i) {
    const long n = i;
    switch (i % 4) {
      case 0:
        writer_.emit2(op::PUSH, i);
        expected += printed("%-12s %6ld %6ld\n", "PUSH", 608L, n);
        break;
      case 1: {
        // Quarter steps are exact in binary, so the "%f" text depends only on the formatting.
        const double value = i * 0.25 - 7000.0;
        writer_.emit_double(op::SETDBL, i % 50, value);
        // The SETDBL line ends in a blank before the newline.
        expected += printed("%-12s %6ld %6ld, %f \n", "SETDBL", 900L, n % 50, value);
        break;
      }
      case 2: {
        // A length of 0 leaves nothing after the blank that follows the length.
        const std::string text(static_cast<std::size_t>(i % 11), static_cast<char>('a' + i % 26));
        writer_.emit_string(op::SETSTR, 3, static_cast<int32_t>(text.size()), text.c_str());
        expected += printed("%-12s %6ld %6ld %6ld %s\n", "SETSTR", 950L, 3L, static_cast<long>(text.size()),
                            text.c_str());
        break;
      }
      default:
        writer_.emit4(op::ADD, i, -i, 7);
        // Three-long instructions put a comma before the third operand.
        expected += printed("%-12s %6ld %6ld %6ld, %6ld\n", "ADD", 801L, n, -n, 7L);
    }
  }
  writer_.emit1(op::MAKEND);
  expected += "MAKEND          501\n";
  EXPECT_EQ(listing(), expected);
}

// A file that ends early is listed up to the last complete line.
TEST(ListingOfShortFile, StopsAtFirstIncompleteField) {
  // 28 bytes: the 4-byte Kennung and six zero longs.
  const std::string header = std::string("M2E ") + std::string(24, '\0');
  const std::string makend = "\xF5\x01\x00\x00";
  const struct {
    const char* what;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"empty file", "", ""},
      {"Kennung only", "M2E ", ""},
      {"half a long", "M2E \x08\x00", ""},
      {"inside Dlgpointer", std::string("M2E ") + std::string(14, '\0'),
       "Version           0\nBildpointer       0\n"},
      {"header only", header, ""},
      {"inside three operands", header + std::string("\x21\x03\0\0\1\0\0\0\2\0\0\0", 12) + makend, ""},
      {"inside a double", header + std::string("\x84\x03\0\0\1\0\0\0\0\0\0\0", 12), ""},
      {"inside a text", header + std::string("\xB6\x03\0\0\1\0\0\0\3\0\0\0A\0B\0", 16), ""},
      {"huge leng", header + std::string("\xB6\x03\0\0\1\0\0\0\xFF\xFF\xFF\x7F", 12) + makend, ""},
      {"no MAKEND", header + std::string("\x60\x02\0\0\x05\0\0\0", 8), "PUSH            608      5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BytesFile file(c.bytes);
    CapturedStream out;
    write_listing(file.get(), out.stream());
    std::string expected = c.expected;
    // The four header lines are expected only when all 28 header bytes exist. For example, "inside
    // Dlgpointer" has 18 bytes: Kennung, Version and Bildpointer fill 12, and Dlgpointer gets only
    // 6 of its 8, so just two lines are printed. A case whose last instruction is complete still
    // prints that instruction's line before the missing next opcode stops the listing.
    if (c.bytes.size() >= 28) {
      expected = "Version           0\nBildpointer       0\nDlgpointer        0      0\nVersion 1, 2      0      0\n" +
                 c.expected;
    }
    EXPECT_EQ(out.text(), expected);
  }
}

}  // namespace
}  // namespace dravo::test
