#include "unit/source_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "base/test_streams.h"
#include "output/codepage.h"

namespace dravo {
namespace {

std::string utf8_of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

struct DetectionCase {
  std::string name;
  std::string bytes;
  SourceEncoding expected;
};
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }


class Detection : public ::testing::TestWithParam<DetectionCase> {};

// Every block size, down to one byte, so that characters are cut between
// blocks.
TEST_P(Detection, GivesTheEncodingAndRewinds) {
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64 * 1024}}) {
    testing::BytesFile source(GetParam().bytes);
    EXPECT_EQ(detect_source_encoding(source.get(), block), GetParam().expected) << "block " << block;
    EXPECT_EQ(std::ftell(source.get()), 0);
  }
}

const std::string ascii_lines = std::string(600, 'A') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, Detection,
    ::testing::Values(
        DetectionCase{"Empty", "", SourceEncoding::windows1252},
        DetectionCase{"AsciiAlone", ascii_lines + "X = 1\r\n", SourceEncoding::windows1252},
        DetectionCase{"Utf8Umlaut", ascii_lines + "\"H\xC3\xB6he\"\n", SourceEncoding::utf8},
        DetectionCase{"Windows1252Umlaut", ascii_lines + "\"H\xF6he\"\n", SourceEncoding::windows1252},
        DetectionCase{"ByteOrderMarkWithAsciiAlone", "\xEF\xBB\xBFX = 1\n", SourceEncoding::utf8},
        DetectionCase{"Utf8ThenAWindows1252Byte", "\xC3\xB6\n\xF6\n", SourceEncoding::windows1252},
        DetectionCase{"Utf8CutAtTheEnd", "\xC3\xB6\xE2\x82", SourceEncoding::windows1252},
        DetectionCase{"Utf8BeforeCtrlZ", "\xC3\xB6\n\x1A\xF6", SourceEncoding::utf8},
        DetectionCase{"Utf8AfterCtrlZOnly", "X\n\x1A\xC3\xB6", SourceEncoding::windows1252},
        DetectionCase{"OverlongForm", "\xC0\x80", SourceEncoding::windows1252},
        DetectionCase{"Surrogate", "\xED\xA0\x80", SourceEncoding::windows1252},
        DetectionCase{"BeyondUnicode", "\xF4\x90\x80\x80", SourceEncoding::windows1252},
        DetectionCase{"FourByteCharacter", "\xF0\x9F\x98\x80", SourceEncoding::utf8}),
    [](const auto& info) { return info.param.name; });

// What convert_utf8_source makes of bytes, and what it says.
struct Converted {
  std::string text;
  std::string messages;
  int32_t lines;
};

Converted convert(const std::string& bytes, std::size_t block = 64 * 1024) {
  testing::BytesFile source(bytes);
  testing::BytesFile converted("");
  testing::CapturedStream err;
  Converted result;
  result.lines = convert_utf8_source(source.get(), converted.get(), err.stream(), block);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, converted.get())) > 0) result.text.append(buffer, got);
  result.messages = err.text();
  return result;
}

// Every character of Windows-1252, written in UTF-8, becomes its byte
// again, whatever the block size.
TEST(Utf8Conversion, EveryWindows1252CharacterComesBackAsItsByte) {
  std::string windows1252;
  std::string utf8 = "\xEF\xBB\xBF";
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x1A) continue;
    windows1252 += static_cast<char>(byte);
    utf8 += utf8_of(cp1252_to_utf16(std::string(1, static_cast<char>(byte)))[0]);
  }
  for (const std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{64 * 1024}}) {
    const Converted c = convert(utf8, block);
    EXPECT_EQ(c.text, windows1252) << "block " << block;
    EXPECT_EQ(c.messages, "");
    EXPECT_EQ(c.lines, 0);
  }
}

TEST(Utf8Conversion, TextEndsAtCtrlZ) {
  EXPECT_EQ(convert("A\xC3\xA4\n\x1A\xFF").text, "A\xE4\n");
}

struct FaultCase {
  std::string name;
  std::string bytes;
  std::string messages;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }


class Utf8Faults : public ::testing::TestWithParam<FaultCase> {};

// One message for each line, naming the line as the compiler counts it.
TEST_P(Utf8Faults, NameTheirLine) {
  const Converted c = convert(GetParam().bytes);
  EXPECT_EQ(c.messages, GetParam().messages);
  EXPECT_EQ(c.lines, static_cast<int32_t>(std::count(c.messages.begin(), c.messages.end(), '\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Utf8Faults,
    ::testing::Values(
        FaultCase{"ArrowInLineThree", "A\nB\r\n\"\xE2\x86\x92\"\n",
                  "Zeile 3: Zeichen U+2192 ist in Windows-1252 nicht darstellbar\n"},
        FaultCase{"LoneCrEndsALine", "A\rB\r\xF0\x9F\x98\x80\n",
                  "Zeile 3: Zeichen U+1F600 ist in Windows-1252 nicht darstellbar\n"},
        FaultCase{"TwoInOneLineOneMessage", "\xE2\x86\x92\xE2\x86\x90\n\xC2\x80",
                  "Zeile 1: Zeichen U+2192 ist in Windows-1252 nicht darstellbar\n"
                  "Zeile 2: Zeichen U+0080 ist in Windows-1252 nicht darstellbar\n"},
        FaultCase{"NoUtf8AfterAByteOrderMark", "\xEF\xBB\xBF" "A\n\"H\xF6he\"\n",
                  "Zeile 2: kein gueltiges UTF-8\n"},
        FaultCase{"CutCharacterAtTheEnd", "A\n\xC3", "Zeile 2: kein gueltiges UTF-8\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dravo
