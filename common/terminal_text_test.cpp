#include "terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace korv {
namespace {

struct Case {
  const char* name;
  std::string in;
  std::string out;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TerminalText : public testing::TestWithParam<Case> {};

TEST_P(TerminalText, ShowsControlsAndBrokenBytesAsEscapes) {
  EXPECT_EQ(terminal_text(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, TerminalText,
    testing::Values(
        Case{"Plain", "ANL.M2S", "ANL.M2S"}, Case{"Umlauts", "M\xC3\xA4rz \xE2\x82\xAC", "M\xC3\xA4rz \xE2\x82\xAC"},
        Case{"FourByteCharacter", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        Case{"EscapeAndBell", "\x1b" "c\x07", "\\x1bc\\x07"},
        Case{"TitleSequence", "\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
        Case{"NulTabNewlineDel", std::string("a\0\t\n\x7f", 5), "a\\x00\\x09\\x0a\\x7f"},
        Case{"LastPrintableAscii", "~ ", "~ "},
        Case{"C1ControlAsUtf8", "\xC2\x9B" "2J", "\\xc2\\x9b2J"},
        Case{"FirstCharacterPastC1", "\xC2\xA0", "\xC2\xA0"},
        Case{"LoneC1Byte", "\x9b" "2J", "\\x9b2J"}, Case{"Latin1Byte", "M\xE4rz", "M\\xe4rz"},
        Case{"OverlongSlash", "\xC0\xAF", "\\xc0\\xaf"},
        Case{"Surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        Case{"PastUnicode", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        Case{"CutSequenceAtEnd", "a\xE2\x82", "a\\xe2\\x82"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TerminalTextCp1252, ConvertsCharactersAndEscapesControlsAndUndefinedBytes) {
  EXPECT_EQ(terminal_text_cp1252("M\xE4rz \x80 \x9f"), "M\xC3\xA4rz \xE2\x82\xAC \xC5\xB8");
  EXPECT_EQ(terminal_text_cp1252("\x1b]0;x\x07"), "\\x1b]0;x\\x07");
  EXPECT_EQ(terminal_text_cp1252("\x81\x8d\x8f\x90\x9d\x7f"), "\\x81\\x8d\\x8f\\x90\\x9d\\x7f");
  EXPECT_EQ(terminal_text_cp1252("\x20\x7e\xa0\xff"), "\x20\x7e\xC2\xA0\xC3\xBF");
}

}  // namespace
}  // namespace korv
