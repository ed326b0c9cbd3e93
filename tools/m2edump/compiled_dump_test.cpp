#include "compiled_dump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "base/test_streams.h"

namespace m2edump {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes chars(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Little-endian longs, as the compiled file holds them.
Bytes words(std::initializer_list<int32_t> values) {
  Bytes bytes;
  for (const int32_t value : values) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
  }
  return bytes;
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Header (Dlgpointer as given, versions 3 and 7), TITEL "T", SETINT, MAKEND:
// 58 bytes, MAKEND at 54.
Bytes macro(int32_t dialog_offset = 0, int32_t dialog_size = 0) {
  return chars("M2E ") + words({8, 0, dialog_offset, dialog_size, 3, 7}) + words({951, 0, 1}) +
         Bytes{'T', 0} + words({724, 5, -2}) + words({501});
}

Bytes with_title_length(int32_t length) {
  return chars("M2E ") + words({8, 0, 0, 0, 0, 0}) + words({951, 0, length}) + words({501});
}

const std::string header_lines =
    "Version           8\n"
    "Bildpointer       0\n"
    "Dlgpointer        0      0\n"
    "Version 1, 2      3      7\n";
const std::string listing_lines = header_lines +
                                  "TITEL           951      0      1 T\n"
                                  "SETINT          724      5     -2\n"
                                  "MAKEND          501\n";

struct Dumped {
  int status;
  std::string out;
  std::string err;
  bool operator==(const Dumped&) const = default;
};
void PrintTo(const Dumped& d, std::ostream* os) {
  *os << "status " << d.status << ", out \"" << d.out << "\", err \"" << d.err << '"';
}

Dumped dump(const Bytes& bytes, DumpPart part, Rendering rendering = Rendering::as_bytes,
            const std::string& name = "ANL.M2E") {
  dravo::testing::CapturedStream out;
  dravo::testing::CapturedStream err;
  const int status = dump_compiled(name, bytes, part, out.stream(), err.stream(), rendering);
  return {status, out.text(), err.text()};
}

TEST(CompiledDump, HeaderFieldsByNameThenTheListing) {
  const Bytes dialog = chars("dialog");
  const Dumped d = dump(macro(58, 6) + dialog, DumpPart::header_and_listing);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.err, "");
  EXPECT_EQ(d.out,
            "Datei         ANL.M2E, 64 Bytes\n"
            "Kennung       \"M2E \" (.M2E)\n"
            "Version       8\n"
            "Bildpointer   0\n"
            "Dlgpointer    Offset 58, Größe 6\n"
            "Kennung1      3\n"
            "Kennung2      7\n"
            "Dialogblock   6 Bytes ab Byte 58\n"
            "\n"
            "Listing (KORV2D.INT):\n" +
                listing_lines);
}

// KORV2D.INT is written before the dialog block is appended: its
// Dlgpointer line shows zeros, and so does the listing of the finished file.
TEST(CompiledDump, ListingOnlyIsWhatKorv2dIntHolds) {
  const Dumped d = dump(macro(58, 3) + chars("abc"), DumpPart::listing_only);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.err, "");
  EXPECT_EQ(d.out, listing_lines);
}

TEST(CompiledDump, MbeVariantIsNamed) {
  Bytes bytes = macro();
  bytes[3] = 'B';
  const Dumped d = dump(bytes, DumpPart::header_and_listing);
  EXPECT_EQ(d.status, 0);
  EXPECT_NE(d.out.find("Kennung       \"M2EB\" (.MBE)\n"), std::string::npos) << d.out;
}

// What dravomac writes for a source without a macro, and lists as nothing.
TEST(CompiledDump, KennungAloneIsAFileWithoutAMacro) {
  EXPECT_EQ(dump(chars("M2E "), DumpPart::listing_only), (Dumped{0, "", ""}));
  EXPECT_EQ(dump(chars("M2E "), DumpPart::header_and_listing),
            (Dumped{0,
                    "Datei         ANL.M2E, 4 Bytes\n"
                    "Kennung       \"M2E \" (.M2E)\n"
                    "Kopf          keiner (die Quelle enthielt kein Makro)\n"
                    "\n"
                    "Listing (KORV2D.INT):\n",
                    ""}));
}

// A title "\x1b]0;X\x07\xe4" (ESC ] 0 ; X BEL ä): a terminal shown it raw
// would take a new window title.
Bytes macro_with_escape_title() {
  return chars("M2E ") + words({8, 0, 0, 0, 3, 7}) + words({951, 0, 7}) +
         Bytes{0x1b, 0, ']', 0, '0', 0, ';', 0, 'X', 0, 0x07, 0, 0xe4, 0} + words({501});
}

TEST(CompiledDump, OnATerminalControlsInTextsAndTheNameAreShownAsEscapes) {
  const std::string name = "A\x1b[2J.M2E";
  const Dumped d = dump(macro_with_escape_title(), DumpPart::header_and_listing, Rendering::for_terminal, name);
  EXPECT_EQ(d.status, 0);
  EXPECT_NE(d.out.find("Datei         A\\x1b[2J.M2E, 58 Bytes\n"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("TITEL           951      0      7 \\x1b]0;X\\x07\xc3\xa4\nMAKEND"), std::string::npos)
      << d.out;
  EXPECT_EQ(d.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(d.out.find('\x07'), std::string::npos);
}

// Into a file or a pipe the listing is KORV2D.INT's bytes, the name as given.
TEST(CompiledDump, AsBytesTextsAndTheNameStayAsTheyAre) {
  const std::string name = "A\x1b[2J.M2E";
  const Dumped d = dump(macro_with_escape_title(), DumpPart::header_and_listing, Rendering::as_bytes, name);
  EXPECT_EQ(d.status, 0);
  EXPECT_NE(d.out.find("Datei         " + name + ", 58 Bytes\n"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("TITEL           951      0      7 \x1b]0;X\x07\xe4\nMAKEND"), std::string::npos)
      << d.out;
}

// A message is read on a terminal whatever the output is.
TEST(CompiledDump, MessagesShowControlsOfTheNameAsEscapes) {
  for (const Rendering rendering : {Rendering::as_bytes, Rendering::for_terminal}) {
    const Dumped d = dump(chars("MZ"), DumpPart::listing_only, rendering, "A\x1b[2J\x9b.M2E");
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.err, "m2edump: A\\x1b[2J\\x9b.M2E: Byte 0: Datei endet in der Kennung\n");
  }
}

// A damaged file: the listing as far as it goes, then one message with the
// offset where decoding failed, and status 1.
struct DamagedCase {
  const char* name;
  Bytes bytes;
  std::string listing;
  std::string message;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, ListsWhatItCanAndNamesTheOffset) {
  const DamagedCase& c = GetParam();
  const Dumped d = dump(c.bytes, DumpPart::listing_only);
  EXPECT_EQ(d.status, 1);
  EXPECT_EQ(d.out, c.listing);
  EXPECT_EQ(d.err, "m2edump: ANL.M2E: " + c.message + "\n");
  // the whole dump stops at the same point with the same message
  EXPECT_EQ(dump(c.bytes, DumpPart::header_and_listing).err, d.err);
}

const std::string first_lines = "Version           8\nBildpointer       0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", {}, "", "Byte 0: Datei endet in der Kennung"},
        DamagedCase{"ThreeBytes", chars("M2E"), "", "Byte 0: Datei endet in der Kennung"},
        DamagedCase{"OtherKennung", chars("MZ\x90") + Bytes{0} + words({8, 0, 0, 0, 0, 0, 501}), "",
                    "Byte 0: keine übersetzte Makrodatei (Kennung ist weder \"M2E \" noch \"M2EB\")"},
        DamagedCase{"KennungAndAByte", chars("M2E ") + Bytes{8}, "", "Byte 4: Datei endet im Kopf"},
        DamagedCase{"CutInBildpointer", cut(macro(), 10), "Version           8\n",
                    "Byte 8: Datei endet im Kopf"},
        DamagedCase{"CutInDlgpointer", cut(macro(), 15), first_lines, "Byte 12: Datei endet im Kopf"},
        DamagedCase{"HeaderOnly", cut(macro(), 28), header_lines, "Byte 28: Datei endet vor MAKEND"},
        DamagedCase{"CutInText", cut(macro(), 41), header_lines, "Byte 40: Datei endet vor MAKEND"},
        DamagedCase{"CutInOperands", cut(macro(), 46),
                    header_lines + "TITEL           951      0      1 T\n",
                    "Byte 46: Datei endet vor MAKEND"},
        DamagedCase{"NoMakend", cut(macro(), 54),
                    header_lines + "TITEL           951      0      1 T\nSETINT          724      5     -2\n",
                    "Byte 54: Datei endet vor MAKEND"},
        DamagedCase{"NegativeTextLength", with_title_length(-1),
                    first_lines +
                        "Dlgpointer        0      0\nVersion 1, 2      0      0\n"
                        "TITEL           951      0     -1 \nMAKEND          501\n",
                    "Byte 36: Textlänge -1 liegt nicht zwischen 0 und 127"},
        DamagedCase{"HugeTextLength", with_title_length(0x7FFFFFFF),
                    first_lines + "Dlgpointer        0      0\nVersion 1, 2      0      0\n",
                    "Byte 36: Textlänge 2147483647 liegt nicht zwischen 0 und 127"},
        DamagedCase{"BytesAfterMakend", macro() + chars("xyz"), listing_lines,
                    "Byte 58: 3 Bytes nach MAKEND, aber kein Dialogblock im Dlgpointer"},
        DamagedCase{"DialogElsewhere", macro(60, 3) + chars("abc"), listing_lines,
                    "Byte 12: Dlgpointer nennt Byte 60, der Dialogblock beginnt aber nach MAKEND bei "
                    "Byte 58"},
        DamagedCase{"DialogBeyondTheFile", macro(1 << 30, 3), listing_lines,
                    "Byte 12: Dlgpointer nennt Byte 1073741824, der Dialogblock beginnt aber nach "
                    "MAKEND bei Byte 58"},
        DamagedCase{"DialogSizeWrong", macro(58, 20) + chars("abc"), listing_lines,
                    "Byte 16: Dlgpointer nennt 20 Bytes Dialogblock, es folgen aber 3"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace m2edump
