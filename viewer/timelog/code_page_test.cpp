#include "code_page.h"

#include <gtest/gtest.h>

namespace korvzeit {
namespace {

TEST(CodePageTest, BytesMapToTheirWindows1252Units) {
  const struct {
    unsigned char byte;
    char16_t unit;
  } cases[] = {
      {0x00, u'\0'}, {0x41, u'A'}, {0x80, u'€'}, {0x81, u'\u0081'},
      {0x9F, u'Ÿ'},  {0xA0, u'\u00A0'}, {0xE4, u'ä'}, {0xFF, u'ÿ'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(AnsiToUtf16(c.byte), c.unit);
    EXPECT_EQ(Utf16ToAnsi(std::u16string(1, c.unit)), std::string(1, static_cast<char>(c.byte)));
  }
}

TEST(CodePageTest, WhatTheCodePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(Utf16ToAnsi(u"Ā€"), "?\x80");
  EXPECT_EQ(Utf16ToAnsi(u"a😀b"), "a?b");  // a surrogate pair is one character
  EXPECT_EQ(Utf16ToAnsi(std::u16string(1, char16_t{0xD800}) + u"x"), "?x");
}

TEST(CodePageTest, TextsBecomeUtf8) {
  EXPECT_EQ(AnsiToUtf8("M\xE4r \x80 x"), "Mär € x");
  EXPECT_EQ(AnsiToUtf16("M\xE4r"), u"Mär");
}

}  // namespace
}  // namespace korvzeit
