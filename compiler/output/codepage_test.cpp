/*
 * Checks the Windows-1252 conversion: one code unit per byte, identity outside 0x80 to 0x9F, and
 * the expected units inside that range, including unassigned bytes kept as their own value. It
 * also checks that the little-endian output matches the unit conversion and that conversion stops
 * at capacity.
 */
#include "output/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace dravo {
namespace {

TEST(Codepage, EveryByteBecomesOneCodeUnit) {
  std::string all;
  // Byte 0 is left out, so unit i - 1 belongs to byte i.
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::u16string units = cp1252_to_utf16(all);
  ASSERT_EQ(units.size(), 255u);
  for (int byte = 1; byte < 256; ++byte) {
    if (byte >= 0x80 && byte <= 0x9F) continue;
    EXPECT_EQ(units[byte - 1], byte) << "byte " << byte;
  }
}

// The bytes of the compiled file are the code units, low byte first.
TEST(Codepage, LittleEndianBytesAreTheCodeUnits) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::u16string units = cp1252_to_utf16(all);
  uint8_t bytes[2 * 256];
  cp1252_to_utf16_le(all, bytes);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(bytes[2 * i] | (bytes[2 * i + 1] << 8), units[static_cast<std::size_t>(i)]) << "byte " << i;
  }
}

TEST(Codepage, UpperControlRangeIsWindows1252) {
  const struct {
    unsigned char byte;
    char16_t unit;
  } cases[] = {
      {0x80, u'\u20AC'}, {0x81, 0x81},      {0x84, u'\u201E'}, {0x8A, u'\u0160'}, {0x8D, 0x8D},
      {0x8F, 0x8F},      {0x90, 0x90},      {0x93, u'\u201C'}, {0x96, u'\u2013'}, {0x99, u'\u2122'},
      {0x9D, 0x9D},      {0x9F, u'\u0178'},
  };
  for (const auto& c : cases) {
    // The neighbours a and b show that the byte converts alone and shifts nothing around it.
    const std::u16string units = cp1252_to_utf16(std::string("a") + static_cast<char>(c.byte) + "b");
    EXPECT_EQ(units, (std::u16string{u'a', c.unit, u'b'})) << "byte " << int{c.byte};
  }
}

TEST(Codepage, StopsAtCapacity) {
  char16_t out[4] = {u'-', u'-', u'-', u'-'};
  // Only three units are stored, so the fourth slot keeps its dash.
  EXPECT_EQ(cp1252_to_utf16("\x80\x81xyz", out, 3), 3u);
  EXPECT_EQ(std::u16string(out, 4), (std::u16string{u'\u20AC', 0x81, u'x', u'-'}));
}

}  // namespace
}  // namespace dravo
