#include "windows_1252.h"

#include <gtest/gtest.h>

namespace korv {
namespace {

bool unassigned(int byte) { return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D; }

// Between 0x80 and 0x9F Windows-1252 has characters of its own, beyond
// Latin-1, but for the five bytes it leaves unassigned; every other byte
// is the character of its own number.
TEST(Windows1252, OnlyTheAssignedBytesFrom80To9FLeaveLatin1) {
  const auto& units = windows_1252_units();
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const bool own = byte < 0x80 || byte > 0x9F || unassigned(byte);
    EXPECT_EQ(units[static_cast<unsigned>(byte)] == byte, own);
    if (!own) {
      EXPECT_GT(units[static_cast<unsigned>(byte)], 0xFF);
    }
  }
}

TEST(Windows1252, TheCharactersOfItsOwnAreTheCodePages) {
  const auto& units = windows_1252_units();
  const struct {
    unsigned char byte;
    char16_t unit;
  } cases[] = {{0x80, u'€'}, {0x82, u'‚'}, {0x8A, u'Š'}, {0x8C, u'Œ'}, {0x8E, u'Ž'},
               {0x96, u'–'}, {0x99, u'™'}, {0x9C, u'œ'}, {0x9F, u'Ÿ'}, {0xE4, u'ä'}};
  for (const auto& c : cases) EXPECT_EQ(units[c.byte], c.unit) << int{c.byte};
}

}  // namespace
}  // namespace korv
