/*
 * Checks BinFileBase's encodings end to end through a BinFile opened for reading and writing. Each
 * test writes values, compares the file's raw bytes with the expected little-endian layout, then
 * rewinds, reads them back and checks position. Table-driven cases cover every scalar, the packed
 * integer widths, and stored texts read into buffers of every room. The rest cover arrays,
 * failures with and without throwing, and the 16-bit length limit.
 */
#include "bin_file_base.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bin_file.h"
#include "test_support.h"

namespace korvzeit {
namespace {

// A file opened for reading and writing; the test writes, rewinds, reads.
class BinFileBaseTest : public testing::ScratchDir {
 protected:
  // "w+b" creates or empties the file and allows reading back; ASSERT_TRUE ends the test if the
  // file could not be opened.
  void SetUp() override {
    ScratchDir::SetUp();
    file_ = std::make_unique<BinFile>(PathOf("data.bin"), "w+b");
    ASSERT_TRUE(file_->IsOpen());
  }
  void TearDown() override {
    file_.reset();
    ScratchDir::TearDown();
  }
  BinFile& file() { return *file_; }
  // Reads the file by its path while it stays open, so expectations on it assume every Write has
  // already reached the file.
  std::string Bytes() { return ReadFile(PathOf("data.bin")); }

 private:
  std::unique_ptr<BinFile> file_;
};

// One scalar: a name for the trace, the write, its exact expected bytes, and a check that reading
// them back gives the value.
struct ScalarCase {
  const char* name;
  std::function<void(BinFileBase&)> write;
  std::string bytes;
  std::function<bool(BinFileBase&)> readsBack;
};

TEST_F(BinFileBaseTest, EveryScalarIsStoredLittleEndianAndReadsBack) {
  // Strings holding a zero byte are built with an explicit length, since the const char* form
  // stops at the first zero. -0x0102030405060708 in two's complement is F8 F8 F9 FA FB FC FD FE,
  // and 1.5f is 0x3FC00000.
  const std::vector<ScalarCase> cases = {
      {"Int8", [](BinFileBase& f) { f.WriteInt8(-2); }, "\xFE",
       [](BinFileBase& f) { return f.ReadInt8() == -2; }},
      {"Char", [](BinFileBase& f) { f.WriteChar('\xE4'); }, "\xE4",
       [](BinFileBase& f) { return f.ReadChar() == '\xE4'; }},
      {"Int16", [](BinFileBase& f) { f.WriteInt16(-2); }, "\xFE\xFF",
       [](BinFileBase& f) { return f.ReadInt16() == -2; }},
      {"Int32", [](BinFileBase& f) { f.WriteInt32(0x12345678); }, "\x78\x56\x34\x12",
       [](BinFileBase& f) { return f.ReadInt32() == 0x12345678; }},
      {"UInt8", [](BinFileBase& f) { f.WriteUInt8(200); }, "\xC8",
       [](BinFileBase& f) { return f.ReadUInt8() == 200; }},
      {"UInt16", [](BinFileBase& f) { f.WriteUInt16(0xBEEF); }, "\xEF\xBE",
       [](BinFileBase& f) { return f.ReadUInt16() == 0xBEEF; }},
      {"UInt32", [](BinFileBase& f) { f.WriteUInt32(0xDEADBEEF); }, "\xEF\xBE\xAD\xDE",
       [](BinFileBase& f) { return f.ReadUInt32() == 0xDEADBEEF; }},
      {"Int64", [](BinFileBase& f) { f.WriteInt64(-0x0102030405060708LL); },
       std::string("\xF8\xF8\xF9\xFA\xFB\xFC\xFD\xFE", 8),
       [](BinFileBase& f) { return f.ReadInt64() == -0x0102030405060708LL; }},
      {"Float", [](BinFileBase& f) { f.WriteFloat(1.5f); }, std::string("\x00\x00\xC0\x3F", 4),
       [](BinFileBase& f) { return f.ReadFloat() == 1.5f; }},
      {"Double", [](BinFileBase& f) { f.WriteDouble(-0.1); }, "\x9A\x99\x99\x99\x99\x99\xB9\xBF",
       [](BinFileBase& f) { return f.ReadDouble() == -0.1; }},
  };
  for (const ScalarCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Truncating and rewinding makes Bytes() hold only this case.
    file().SetLength(0);
    file().SeekToBegin();
    c.write(file());
    // The write must advance position by exactly the stored bytes.
    EXPECT_EQ(file().position, static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(Bytes(), c.bytes);
    file().SeekToBegin();
    EXPECT_TRUE(c.readsBack(file()));
    EXPECT_EQ(file().position, static_cast<int32_t>(c.bytes.size()));
  }
}

// Expected layout is 25 bytes, 2 + 4 + 1 + 2 + 4 + 4 + 8, and INT64_MIN ends in 0x80.
TEST_F(BinFileBaseTest, ArraysAreOneBlockOfLittleEndianUnits) {
  const int8_t i8[] = {-1, 2};
  const int16_t i16[] = {-2, 0x0102};
  const uint8_t u8[] = {0xFF};
  const uint16_t u16[] = {0xA1B2};
  const int32_t i32[] = {-3};
  const uint32_t u32[] = {0x01020304};
  const int64_t i64[] = {INT64_MIN};
  EXPECT_EQ(file().WriteInt8Array(i8, 2), 1);
  EXPECT_EQ(file().WriteInt16Array(i16, 2), 1);
  EXPECT_EQ(file().WriteUInt8Array(u8, 1), 1);
  EXPECT_EQ(file().WriteUInt16Array(u16, 1), 1);
  EXPECT_EQ(file().WriteInt32Array(i32, 1), 1);
  EXPECT_EQ(file().WriteUInt32Array(u32, 1), 1);
  EXPECT_EQ(file().WriteInt64Array(i64, 1), 1);
  // A zero-length write adds nothing yet still reports 1, while a zero-length read returns its n,
  // 0.
  EXPECT_EQ(file().WriteInt32Array(i32, 0), 1);
  EXPECT_EQ(Bytes(), std::string("\xFF\x02\xFE\xFF\x02\x01\xFF\xB2\xA1\xFD\xFF\xFF\xFF"
                                 "\x04\x03\x02\x01\x00\x00\x00\x00\x00\x00\x00\x80",
                                 25));
  file().SeekToBegin();
  int8_t ri8[2];
  int16_t ri16[2];
  uint8_t ru8[1];
  uint16_t ru16[1];
  int32_t ri32[1];
  uint32_t ru32[1];
  int64_t ri64[1];
  EXPECT_EQ(file().ReadInt8Array(ri8, 2), 2u);
  EXPECT_EQ(file().ReadInt16Array(ri16, 2), 2u);
  EXPECT_EQ(file().ReadUInt8Array(ru8, 1), 1u);
  EXPECT_EQ(file().ReadUInt16Array(ru16, 1), 1u);
  EXPECT_EQ(file().ReadInt32Array(ri32, 1), 1u);
  EXPECT_EQ(file().ReadUInt32Array(ru32, 1), 1u);
  EXPECT_EQ(file().ReadInt64Array(ri64, 1), 1u);
  EXPECT_EQ(file().ReadInt32Array(ri32, 0), 0u);
  EXPECT_EQ(ri8[0], -1);
  EXPECT_EQ(ri8[1], 2);
  EXPECT_EQ(ri16[0], -2);
  EXPECT_EQ(ri16[1], 0x0102);
  EXPECT_EQ(ru8[0], 0xFF);
  EXPECT_EQ(ru16[0], 0xA1B2);
  EXPECT_EQ(ri32[0], -3);
  EXPECT_EQ(ru32[0], 0x01020304u);
  EXPECT_EQ(ri64[0], INT64_MIN);
  EXPECT_EQ(file().position, 25);
}

// 256 needs two bytes, so its count is 2 and its value bytes are 00 01.
TEST_F(BinFileBaseTest, PackedIntegersUseTheFewestBytes) {
  const struct {
    uint64_t value;
    std::string bytes;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {1, std::string("\x01\x01", 2)},
      {255, std::string("\x01\xFF", 2)},
      {256, std::string("\x02\x00\x01", 3)},
      {uint64_t{1} << 63, std::string("\x08\x00\x00\x00\x00\x00\x00\x00\x80", 9)},
      {UINT64_MAX, std::string("\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    file().SetLength(0);
    file().SeekToBegin();
    file().WritePacked(c.value);
    EXPECT_EQ(Bytes(), c.bytes);
    file().WriteUInt8(0x5A);  // a following byte must be left for the next read
    file().SeekToBegin();
    EXPECT_EQ(file().ReadPacked(), c.value);
    // The reader stops right after the count plus value bytes.
    EXPECT_EQ(file().position, static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(file().ReadUInt8(), 0x5A);
  }
}

// Count 9 cannot be a written value. The count byte was consumed before the failure, hence
// position 1.
TEST_F(BinFileBaseTest, PackedCountAboveEightFailsAsARead) {
  file().WriteUInt8(9);
  file().SeekToBegin();
  try {
    file().ReadPacked();
    FAIL() << "no failure";
  } catch (const BinFileBase::Error& e) {
    EXPECT_EQ(e.code, EOVERFLOW);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.detail, 0);
  }
}

// The literal "Mär" is stored as the source's bytes C3 A4, so its length is 4. "Zeit€" is 5 units,
// length -10 (F6 FF), with € as AC 20. Both empty texts store a bare 00 00 length.
TEST_F(BinFileBaseTest, StoredTextsCarryTheirKindInTheLength) {
  file().WriteStringA("Mär");
  file().WriteStringW(u"Zeit€");
  file().WriteStringA("");
  file().WriteStringW(u"");
  EXPECT_EQ(Bytes(), std::string("\x04\x00M\xC3\xA4r"
                                 "\xF6\xFFZ\x00"
                                 "e\x00i\x00t\x00\xAC\x20"
                                 "\x00\x00\x00\x00",
                                 22));
}

// What each reader makes of an 8-bit stored text "Mär" (bytes M, 0xE4, r)
// and a UTF-16 one "Zeit€", by the room it is given.
TEST_F(BinFileBaseTest, StoredTextsReadIntoBuffersOfEveryRoom) {
  file().WriteStringA("M\xE4r");
  file().WriteStringW(u"Zeit€");
  // 17 is 2 + 3 for the 8-bit text plus 2 + 10 for the UTF-16 one.
  const int32_t afterTexts = file().position;
  file().WriteUInt8(0x5A);
  const struct {
    int32_t room;
    std::string ansiA, ansiW;  // ReadStringA of each text
    int resultA, resultW;
  } ansiCases[] = {
      {100, "M\xE4r", "Zeit\x80", 3, 5},
      {4, "M\xE4r", "Zei", 3, 3},
      {3, "M\xE4", "Ze", 2, 2},
      {2, "M", "Z", 1, 1},
      {1, "", "", 0, 0},
  };
  // ReadStringA returns the bytes kept. Room 4 holds all of "M\xE4r" plus its terminator, and the
  // UTF-16 text converts to 5 bytes with € as 0x80, cut to "Zei" at room 4. Each pass rereads from
  // the start and must end at afterTexts whatever the room.
  for (const auto& c : ansiCases) {
    SCOPED_TRACE(c.room);
    std::vector<char> buffer(static_cast<std::size_t>(c.room) + 1, '#');
    file().SeekToBegin();
    EXPECT_EQ(file().ReadStringA(buffer.data(), c.room), c.resultA);
    EXPECT_EQ(std::string(buffer.data()), c.ansiA);
    EXPECT_EQ(file().ReadStringA(buffer.data(), c.room), c.resultW);
    EXPECT_EQ(std::string(buffer.data()), c.ansiW);
    EXPECT_EQ(file().position, afterTexts);
  }
  const struct {
    int32_t capacity;
    std::u16string wideA, wideW;
    int resultA, resultW;
  } wideCases[] = {
      {100, u"Mär", u"Zeit€", 4, 10},
      {4, u"Mär", u"Zei", 4, 6},
      {3, u"Mä", u"Ze", 3, 4},
      {1, u"", u"", 1, 0},
  };
  // ReadStringW counts by the stored kind: units with terminator for the 8-bit text (4 at capacity
  // 100 and also at 4), and bytes for the UTF-16 one (10, then 6 for "Zei").
  for (const auto& c : wideCases) {
    SCOPED_TRACE(c.capacity);
    std::vector<char16_t> buffer(static_cast<std::size_t>(c.capacity) + 1, u'#');
    file().SeekToBegin();
    EXPECT_EQ(file().ReadStringW(buffer.data(), c.capacity), c.resultA);
    EXPECT_EQ(std::u16string(buffer.data()), c.wideA);
    EXPECT_EQ(file().ReadStringW(buffer.data(), c.capacity), c.resultW);
    EXPECT_EQ(std::u16string(buffer.data()), c.wideW);
    EXPECT_EQ(file().position, afterTexts);
  }
  // The byte after the texts is still there, so no reader consumed past its text.
  EXPECT_EQ(file().ReadUInt8(), 0x5A);
}

TEST_F(BinFileBaseTest, ReadersWithNoRoomSkipTheTextAndTouchNothing) {
  file().WriteStringA("abc");
  file().WriteStringW(u"de");
  file().WriteUInt8(0x5A);
  file().SeekToBegin();
  char a = '#';
  char16_t w = u'#';
  // With room 0 neither reader writes, yet both consume the whole text, leaving 0x5A next.
  EXPECT_EQ(file().ReadStringA(&a, 0), 0);
  EXPECT_EQ(file().ReadStringW(&w, 0), 0);
  EXPECT_EQ(a, '#');
  EXPECT_EQ(w, u'#');
  EXPECT_EQ(file().ReadUInt8(), 0x5A);
}

TEST_F(BinFileBaseTest, EmptyStoredTextReadsAsEmptyInBothReaders) {
  file().WriteStringA("");
  file().WriteStringA("");
  file().SeekToBegin();
  char a[4] = "###";
  char16_t w[4] = u"###";
  EXPECT_EQ(file().ReadStringA(a, 4), 0);
  // An empty stored text has length 0, which ReadStringW takes through its UTF-16 branch: nothing
  // is read, an empty text is written and 0 is returned. Position 4 is the two length fields.
  EXPECT_EQ(file().ReadStringW(w, 4), 0);
  EXPECT_STREQ(a, "");
  EXPECT_EQ(w[0], u'\0');
  EXPECT_EQ(file().position, 4);
}

TEST_F(BinFileBaseTest, ReadStringTakesTheStoredLengthOrTheGivenOne) {
  file().WriteStringA("Wochenende");
  file().WriteStringW(u"Zeit");
  file().SeekToBegin();
  std::string text;
  EXPECT_EQ(file().ReadString(text), 10);
  EXPECT_EQ(text, "Wochenende");
  // The UTF-16 "Zeit" has stored length -8, so ReadString sizes for 8 bytes yet returns 4
  // characters after conversion.
  EXPECT_EQ(file().ReadString(text), 4);
  EXPECT_EQ(text, "Zeit");
  file().SeekToBegin();
  EXPECT_EQ(file().ReadString(text, 5), 5);
  EXPECT_EQ(text, "Woche");
  // 12 is the 2-byte length plus 10 text bytes: the 5 bytes beyond the given length are skipped.
  EXPECT_EQ(file().position, 12);
  // Only -1 means the stored length; other negatives throw invalid_argument rather than Error.
  EXPECT_THROW(file().ReadString(text, -2), std::invalid_argument);
}

TEST_F(BinFileBaseTest, TextTooLongForTheLengthFailsWithoutWriting) {
  // 32768 bytes, and 16384 units (32768 bytes), are each one byte over the 32767-byte limit; one
  // character less fits.
  std::string ansi(32768, 'x');
  std::u16string wide(16384, u'x');
  EXPECT_THROW(file().WriteStringA(ansi.c_str()), BinFileBase::Error);
  EXPECT_THROW(file().WriteStringW(wide.c_str()), BinFileBase::Error);
  file().throwOnError = false;
  // Without throwing, the failure returns 0 and leaves position and file unchanged.
  EXPECT_EQ(file().WriteStringA(ansi.c_str()), 0);
  EXPECT_EQ(file().position, 0);
  EXPECT_EQ(Bytes(), "");
  ansi.pop_back();
  wide.pop_back();
  EXPECT_EQ(file().WriteStringA(ansi.c_str()), 1);
  EXPECT_EQ(file().WriteStringW(wide.c_str()), 1);
  EXPECT_EQ(file().position, 2 + 32767 + 2 + 32766);
}

TEST_F(BinFileBaseTest, FailCarriesCodePositionAndDetail) {
  file().WriteInt32(7);
  try {
    file().Fail(5, 9);
  } catch (BinFileBase::Error e) {
    EXPECT_EQ(e.code, 5);
    // 4 is the position after the Int32, recorded in the Error caught by value.
    EXPECT_EQ(e.position, 4);
    EXPECT_EQ(e.detail, 9);
  }
}

}  // namespace
}  // namespace korvzeit
