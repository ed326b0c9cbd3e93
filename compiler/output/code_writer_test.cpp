/*
 * Tests the writer of the compiled macro file. It covers the header, opcodes with their long,
 * double and text operands, the little-endian layout and the running byte count that Progcount
 * reports. It also covers patching words already emitted, whether they still sit in the writer's
 * buffer, are already in the file, or straddle the two. Write failures must end the run with a
 * diagnostic that names the word that met them. Most tests write to a temporary file and read it
 * back whole through file_bytes after flush, while the failure tests use cookie streams with a
 * byte budget, pipes and /dev/full.
 */
#include "output/code_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "base/diagnostics.h"
#include "base/run_end.h"
#include "output/compiled_format.h"
#include "output/opcodes.h"
#include "output/output_test_support.h"

namespace dravo::test {
namespace {

// Every test runs with the writer's own buffer, with one so small that the
// output goes to the file in pieces, and with none.
class CodeWriterTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void TearDown() override { std::fclose(file_); }

  // What the file holds once the writer has handed over its buffer.
  std::vector<uint8_t> written() {
    // flush hands over whatever is still buffered, so file_bytes sees every emitted byte; its text
    // names the step if that hand-over fails.
    writer_.flush("flush");
    return file_bytes(file_);
  }

  // Members are built in declaration order, so the file and the diagnostics exist before writer_
  // takes them.
  std::FILE* file_ = std::tmpfile();
  CapturedStream err_;
  Diagnostics diag_{err_.stream()};
  CodeWriter writer_{file_, diag_, GetParam()};
};

// Three buffer sizes: the default; 8 bytes, which hold only two longs, so output reaches the file
// in pieces; and 0, for no buffer at all. The lambda gives each a readable test name.
INSTANTIATE_TEST_SUITE_P(Buffers, CodeWriterTest,
                         ::testing::Values(CodeWriter::default_buffer_bytes, 8, 0),
                         [](const ::testing::TestParamInfo<std::size_t>& info) -> std::string {
                           if (info.param == CodeWriter::default_buffer_bytes) return "own_buffer";
                           if (info.param == 0) return "no_buffer";
                           return "buffer_of_" + std::to_string(info.param) + "_bytes";
                         });

TEST_P(CodeWriterTest, HeaderIsKennungThenSixLongs) {
  writer_.write_kennung();
  EXPECT_EQ(writer_.Progcount(), 4);
  writer_.emit4(8, 0, 0, 0);
  writer_.emit2(0, 0);
  // Four bytes of Kennung plus six longs make 28 bytes, the header size.
  EXPECT_EQ(writer_.Progcount(), header_bytes);
  const std::vector<uint8_t> kennung = {'M', '2', 'E', ' '};
  EXPECT_EQ(written(), kennung + le_words({8, 0, 0, 0, 0, 0}));
}

TEST_P(CodeWriterTest, LongsAreLittleEndianTwosComplement) {
  writer_.emit1(-2);
  writer_.emit3(op::ADD, 0x01020304, 2147483647);
  // Each long is four bytes, low byte first: -2 is FE FF FF FF, 0x01020304 is 04 03 02 01 and the
  // largest int32 is FF FF FF 7F.
  const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x21, 0x03, 0x00, 0x00, 0x04,
                                         0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(written(), expected);
  EXPECT_EQ(writer_.Progcount(), 16);
}

TEST_P(CodeWriterTest, DoubleFollowsOpcodeAndVarnr) {
  writer_.emit_double(op::SETDBL, 7, 2.5);
  // 2.5 as an IEEE double is 0x4004000000000000, stored low byte first after the two longs.
  const std::vector<uint8_t> value = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
  EXPECT_EQ(written(), le_words({900, 7}) + value);
  EXPECT_EQ(writer_.Progcount(), 16);
}

// One emit_string call: the leng passed in, the source text, and the code units expected after the
// leng that gets written.
struct StringCase {
  const char* what;
  int32_t leng;
  std::string text;
  std::vector<char16_t> units;  // expected text after leng
};

// Expected text bytes, each code unit as two little-endian bytes.
std::vector<uint8_t> text_bytes(const std::vector<char16_t>& units) {
  std::vector<uint8_t> bytes(2 * units.size());
  for (std::size_t i = 0; i < units.size(); ++i) put_le16(bytes.data() + 2 * i, units[i]);
  return bytes;
}

TEST_P(CodeWriterTest, StringEncodings) {
  const std::string long_text(127, 'x');
  const StringCase cases[] = {
      {"leng 0 ignores the text", 0, "ABC", {}},
      {"empty text gives leng 0", 5, "", {}},
      {"given leng only chooses", 1, "Abc", {u'A', u'b', u'c'}},
      {"umlauts and euro are one unit each", 9, "\xE4\xF6\xFC\xDF \x80", {0xE4, 0xF6, 0xFC, 0xDF, u' ', 0x20AC}},
      {"unassigned bytes keep their value", 9, "\x81\x8D\x8F\x90\x9D\x9F",
       {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x178}},
      {"127 characters fit", 127, long_text, std::vector<char16_t>(127, u'x')},
      {"longer texts are cut at 127", 300, std::string(300, 'y'), std::vector<char16_t>(127, u'y')},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own file and writer, so Progcount starts at 0 every time.
    std::FILE* file = std::tmpfile();
    CodeWriter writer(file, diag_, GetParam());
    writer.emit_string(op::SETSTR, 3, c.leng, c.text.c_str());
    writer.flush("flush");
    // The leng written is the number of code units. By the cases, it is 0 when the leng passed is
    // 0 or the text is empty; otherwise it is the text's length cut at 127, whatever nonzero leng
    // was passed.
    const auto leng = static_cast<int32_t>(c.units.size());
    EXPECT_EQ(file_bytes(file), le_words({950, 3, leng}) + text_bytes(c.units));
    // Opcode, varnr and leng take 12 bytes, and each code unit 2 more.
    EXPECT_EQ(writer.Progcount(), 12 + 2 * leng);
    std::fclose(file);
  }
}

TEST_P(CodeWriterTest, LongestTextTakes266Bytes) {
  writer_.emit_string(op::TITEL, 0, 127, std::string(127, 'T').c_str());
  // 12 + 2 * 127 = 266 bytes.
  EXPECT_EQ(written().size(), 266u);
  EXPECT_EQ(writer_.Progcount(), 266);
}

TEST_P(CodeWriterTest, SetVersionsPatchesHeaderInPlace) {
  writer_.write_kennung();
  writer_.emit4(8, 0, 0, 0);
  writer_.emit2(0, 0);
  writer_.emit3(op::ADD, 1, 2);
  // set_versions writes into offsets 20 and 24 of the header. The count stays at 40 (28 header
  // bytes plus one 12-byte emit3), and the next word still goes at 40.
  writer_.set_versions(3, 7);
  EXPECT_EQ(writer_.Progcount(), 40);
  EXPECT_EQ(written().size(), 40u);
  writer_.emit1(op::MAKEND);
  const std::vector<uint8_t> bytes = written();
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(get_le32(&bytes[20]), 3);
  EXPECT_EQ(get_le32(&bytes[24]), 7);
  EXPECT_EQ(get_le32(&bytes[28]), op::ADD);
  EXPECT_EQ(get_le32(&bytes[40]), op::MAKEND);
}

TEST_P(CodeWriterTest, PatchingReadsAndWritesInPlaceThenResumesAtEnd) {
  writer_.emit2(op::JMPU, 0);
  writer_.emit2(op::JMPU, 4);
  // Bytes 8 to 15 hold the second jump, so offset 12 is its operand, 4.
  EXPECT_EQ(writer_.read_word_at(12), 4);
  writer_.write_word_at(12, 40);
  writer_.write_word_at(4, 40);
  // After patching, emitting resumes at the end, offset 16.
  writer_.emit2(op::LABEL, 9);
  EXPECT_EQ(written(), le_words({607, 40, 607, 40, 606, 9}));
  EXPECT_EQ(writer_.Progcount(), 24);
}

// A writer with a small buffer, so that its output is partly in the file and
// partly still buffered.
class SmallBufferTest : public ::testing::Test {
 protected:
  void TearDown() override { std::fclose(file_); }

  std::vector<uint8_t> written() {
    writer_.flush("flush");
    return file_bytes(file_);
  }
  std::size_t in_file() { return file_bytes(file_).size(); }

  std::FILE* file_ = std::tmpfile();
  CapturedStream err_;
  Diagnostics diag_{err_.stream()};
  CodeWriter writer_{file_, diag_, 8};
};

TEST_F(SmallBufferTest, FullBufferGoesToTheFileBeforeTheNextWord) {
  writer_.emit2(op::JMPU, 1);
  // Eight bytes fill the buffer exactly; it is handed over only when the next word needs room.
  EXPECT_EQ(in_file(), 0u);
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(in_file(), 8u);
  EXPECT_EQ(written(), le_words({607, 1, 501}));
  EXPECT_EQ(writer_.Progcount(), 12);
}

TEST_F(SmallBufferTest, PatchesInTheFileAndInTheBuffer) {
  writer_.emit2(op::JMPU, 0);
  writer_.emit2(op::JMPU, 4);
  writer_.emit2(op::JMPU, 12);  // the first two jumps are in the file now
  // Three jumps make 24 bytes: 0 to 15 are in the file and 16 to 23 in the buffer.
  ASSERT_EQ(in_file(), 16u);
  EXPECT_EQ(writer_.read_word_at(20), 12);
  EXPECT_EQ(writer_.read_word_at(12), 4);
  EXPECT_EQ(writer_.read_word_at(4), 0);
  writer_.write_word_at(20, 24);  // buffered
  writer_.write_word_at(12, 24);  // in the file
  writer_.write_word_at(4, 24);
  EXPECT_EQ(writer_.read_word_at(12), 24);
  writer_.emit1(op::MAKEND);
  EXPECT_EQ(written(), le_words({607, 24, 607, 24, 607, 24, 501}));
  EXPECT_EQ(writer_.Progcount(), 28);
}

TEST_F(SmallBufferTest, WordAcrossTheBufferStartIsPatchedInBothParts) {
  writer_.emit_string(op::SETSTR, 1, 1, "A");  // 14 bytes: 8 in the file, 6 buffered
  writer_.emit1(0x44434241);                   // 14 in the file, 4 buffered
  ASSERT_EQ(in_file(), 14u);
  // Bytes 12 and 13 are the code unit of 'A' (41 00), and bytes 14 and 15 are the low half of the
  // buffered word (41 42), so they read as 0x42410041.
  EXPECT_EQ(writer_.read_word_at(12), 0x42410041);
  writer_.write_word_at(12, 0x01020304);
  EXPECT_EQ(writer_.read_word_at(12), 0x01020304);
  const std::vector<uint8_t> bytes = written();
  ASSERT_EQ(bytes.size(), 18u);
  EXPECT_EQ(get_le32(&bytes[12]), 0x01020304);
  // The word at 14 now starts with the patch's upper bytes, 02 01, and keeps its own 43 44.
  EXPECT_EQ(get_le32(&bytes[14]), 0x44430102);
}

TEST_F(SmallBufferTest, BytesPastTheOutputReadAsZero) {
  writer_.emit3(1, 2, 3);
  EXPECT_EQ(writer_.read_word_at(8), 3);
  // emit3 wrote 12 bytes. At 10, the two bytes inside the output are the zero top of 3, and the
  // two past the end count as zero.
  EXPECT_EQ(writer_.read_word_at(10), 0);
  EXPECT_EQ(writer_.read_word_at(12), 0);
  EXPECT_EQ(writer_.read_word_at(400), 0);
}

// A stream without a descriptor is patched through its own positioning.
TEST(CodeWriterBuffer, PatchesInAStreamWithoutDescriptor) {
  char memory[64] = {};
  std::FILE* file = fmemopen(memory, sizeof memory, "w+b");
  ASSERT_EQ(fileno(file), -1);
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag, 8);
  writer.emit2(op::JMPU, 0);
  writer.emit2(op::JMPU, 4);
  writer.emit2(op::JMPU, 12);  // the first two jumps went out
  EXPECT_EQ(writer.read_word_at(12), 4);
  writer.write_word_at(12, 24);
  writer.write_word_at(4, 24);
  writer.emit1(op::MAKEND);
  writer.flush("flush");
  std::fflush(file);
  // The third jump was not patched and keeps its operand 12; after the stream's own flush, the
  // memory holds exactly these 28 bytes.
  EXPECT_EQ(std::vector<uint8_t>(memory, memory + 28), le_words({607, 24, 607, 24, 607, 12, 501}));
  EXPECT_EQ(err.text(), "");
  std::fclose(file);
}

// Patching a buffered word needs no file access: a pipe, which can neither
// seek nor be read back, is patched all the same.
TEST(CodeWriterBuffer, PatchesInTheBufferNeedNoSeeking) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* file = fdopen(ends[1], "w");
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag);
  writer.write_kennung();
  writer.emit4(8, 0, 0, 0);
  writer.emit2(0, 0);
  writer.set_versions(1, 2);
  writer.emit2(op::JMPU, 0);
  // The default buffer holds all 40 bytes until flush, so the version words and the jump's operand
  // at 32 are patched before any byte reaches the pipe.
  EXPECT_EQ(writer.read_word_at(32), 0);
  writer.write_word_at(32, 36);
  writer.emit1(op::MAKEND);
  writer.flush("flush");
  std::fclose(file);
  uint8_t bytes[64];
  const ssize_t got = read(ends[0], bytes, sizeof bytes);
  close(ends[0]);
  // Kennung and six longs (28 bytes), a jump (8) and MAKEND (4) give 40 bytes.
  ASSERT_EQ(got, 40);
  EXPECT_EQ(get_le32(&bytes[20]), 1);
  EXPECT_EQ(get_le32(&bytes[24]), 2);
  EXPECT_EQ(get_le32(&bytes[32]), 36);
  EXPECT_EQ(err.text(), "");
}

// A stream that accepts budget bytes in all and then fails as a full disk
// would. Unbuffered, and the writer without a buffer of its own, so a failure
// shows at the very word that met it.
struct BudgetStream {
  // Bytes as the stream holds them; a write at an earlier position overwrites them in place.
  std::string data;
  // Total bytes accepted before writes start to fail; rewritten bytes count against it too.
  std::size_t budget;
  // Bytes accepted so far, overwrites included.
  std::size_t written = 0;
  // Current position, moved forward by writes and set by seeks.
  std::size_t pos = 0;
};

ssize_t budget_write(void* cookie, const char* buf, size_t size) {
  auto* s = static_cast<BudgetStream*>(cookie);
  // A write that would go over the budget is refused whole. A cookie write that returns 0 signals
  // an error to stdio, and errno supplies the reason that gets reported.
  if (s->written + size > s->budget) {
    errno = ENOSPC;
    return 0;
  }
  // A write past the end grows data; a write before the end overwrites it.
  if (s->data.size() < s->pos + size) s->data.resize(s->pos + size);
  std::memcpy(&s->data[s->pos], buf, size);
  s->pos += size;
  s->written += size;
  return static_cast<ssize_t>(size);
}

// Sets pos relative to the start, the current position or the end of data, and reports the new
// position; it never fails.
int budget_seek(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<BudgetStream*>(cookie);
  off64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off64_t>(s->pos);
  if (whence == SEEK_END) base = static_cast<off64_t>(s->data.size());
  s->pos = static_cast<std::size_t>(base + *offset);
  *offset = static_cast<off64_t>(s->pos);
  return 0;
}

// text is the expected diagnostic text, and budget is the number of bytes the stream accepts
// before it refuses.
struct FailureCase {
  const char* text;
  std::size_t budget;
  std::function<void(CodeWriter&)> write;
  bool seekable = true;
};

// emit4 and emit3 give 28 bytes, so set_versions must rewrite offsets 20 and 24 in the stream
// itself.
void write_header_and_versions(CodeWriter& w) {
  w.emit4(8, 0, 0, 0);
  w.emit3(0, 0, 0);
  w.set_versions(1, 2);
}

TEST(CodeWriterFailure, EachWordReportsItsOwnText) {
  const char* const full = " ( 28; No space left on device)\n";
  // Each budget stops the call inside a different long, and the message names that long. For
  // emit_string, the opcode fails at 0, varnr at 4, leng at 8 and the text at 12. A double fails
  // as "write long" while its opcode or varnr is refused, and as "write double" once 8 bytes are
  // out. A budget of 28 is used up by the header, so Kennung1 fails; a budget of 32 lets Kennung1
  // through and stops Kennung2.
  const FailureCase cases[] = {
      {"write Kennung", 0, [](CodeWriter& w) { w.write_kennung(); }},
      {" ", 0, [](CodeWriter& w) { w.emit1(1); }},
      {" ", 8, [](CodeWriter& w) { w.emit4(960, 1, 2, 3); }},
      {"write long", 0, [](CodeWriter& w) { w.emit_double(900, 1, 1.0); }},
      {"write long", 4, [](CodeWriter& w) { w.emit_double(900, 1, 1.0); }},
      {"write double", 8, [](CodeWriter& w) { w.emit_double(900, 1, 1.0); }},
      {"write opcode", 0, [](CodeWriter& w) { w.emit_string(950, 1, 1, "A"); }},
      {"write varnr", 4, [](CodeWriter& w) { w.emit_string(950, 1, 1, "A"); }},
      {"write leng", 8, [](CodeWriter& w) { w.emit_string(950, 1, 0, "A"); }},
      {"write leng", 8, [](CodeWriter& w) { w.emit_string(950, 1, 1, "A"); }},
      {"write String", 12, [](CodeWriter& w) { w.emit_string(950, 1, 1, "A"); }},
      {"write Kennung1", 28, write_header_and_versions},
      {"write Kennung2", 32, write_header_and_versions},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(c.budget));
    BudgetStream state{{}, c.budget};
    // There is no read or close function: the writer only writes and seeks, and closing needs no
    // cookie cleanup.
    std::FILE* file = fopencookie(&state, "w+", {nullptr, budget_write, budget_seek, nullptr});
    // Unbuffered, so each of the writer's writes reaches budget_write at once.
    std::setvbuf(file, nullptr, _IONBF, 0);
    CapturedStream err;
    Diagnostics diag(err.stream());
    CodeWriter writer(file, diag, 0);
    EXPECT_THROW(c.write(writer), RunEnd);
    EXPECT_EQ(err.text(), "ERROR: " + std::string(c.text) + full);
    std::fclose(file);
  }
}

TEST(CodeWriterFailure, UnknownPositionStopsVersionPatch) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* file = fdopen(ends[1], "w");
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag);
  writer.emit4(8, 0, 0, 0);
  // Only 16 bytes are buffered, so the version words at 20 and 24 are not among them. The failure
  // reported, under "write Kennung", is the pipe refusing to seek.
  EXPECT_THROW(writer.set_versions(1, 2), RunEnd);
  EXPECT_EQ(err.text(), "ERROR: write Kennung ( 29; Illegal seek)\n");
  std::fclose(file);
  close(ends[0]);
}

// Buffering must not hide a full disk: the word that flushes reports it.
TEST(CodeWriterFailure, FullDiskEndsTheRunThroughTheBuffer) {
  // Every write to /dev/full fails with ENOSPC.
  std::FILE* file = std::fopen("/dev/full", "wb");
  ASSERT_NE(file, nullptr);
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag);
  try {
    // A million longs are far more than the buffer holds, so some emit1 has to hand it over and
    // meets the failure. That word's text is a blank, hence the two blanks after "ERROR:".
    for (int i = 0; i < 1000000; ++i) writer.emit1(i);
    ADD_FAILURE() << "the run must end";
  } catch (const RunEnd& end) {
    // RunEnd carries status 1 for the failed write.
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(err.text(), "ERROR:   ( 28; No space left on device)\n");
  std::fclose(file);
}

// With a buffer, the word that finds it full hands it over and reports a
// failure with its own text; a flush reports the text it is given.
TEST(CodeWriterFailure, BufferedWordsFailWhenTheBufferGoesOut) {
  const char* const full = " ( 28; No space left on device)\n";
  for (const bool by_word : {true, false}) {
    SCOPED_TRACE(by_word ? "by a word" : "by flush");
    BudgetStream state{{}, 4};
    std::FILE* file = fopencookie(&state, "w+", {nullptr, budget_write, budget_seek, nullptr});
    std::setvbuf(file, nullptr, _IONBF, 0);
    CapturedStream err;
    Diagnostics diag(err.stream());
    CodeWriter writer(file, diag, 16);
    // Sixteen bytes fill the buffer exactly, so nothing is written and no error shows yet.
    writer.emit4(960, 1, 2, 3);
    EXPECT_EQ(err.text(), "");
    if (by_word) {
      // The double's first long finds the buffer full. The hand-over then meets the 4-byte budget,
      // and the failure carries this word's text.
      EXPECT_THROW(writer.emit_double(900, 1, 1.0), RunEnd);
      EXPECT_EQ(err.text(), "ERROR: write long" + std::string(full));
    } else {
      EXPECT_THROW(writer.flush("$$$.M2E"), RunEnd);
      EXPECT_EQ(err.text(), "ERROR: $$$.M2E" + std::string(full));
    }
    // The bytes refused in the failed hand-over are gone, so nothing is left to write and
    // write_out succeeds.
    EXPECT_TRUE(writer.write_out()) << "the refused bytes are dropped";
    std::fclose(file);
  }
}

TEST(CodeWriterFailure, WriteOutReportsWithoutEndingTheRun) {
  std::FILE* file = std::fopen("/dev/full", "wb");
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag);
  writer.emit1(1);
  // write_out reports failure only through its result, with no diagnostic and no RunEnd. The long
  // it could not write is not kept, so the second call succeeds.
  EXPECT_FALSE(writer.write_out());
  EXPECT_TRUE(writer.write_out());
  EXPECT_EQ(err.text(), "");
  std::fclose(file);
}

TEST(CodeWriterFailure, ReadOnlyStreamFailsAtFirstWord) {
  std::FILE* file = std::tmpfile();
  // Reopening the temporary file's descriptor read-only through /proc gives a stream on which any
  // write fails with EBADF.
  std::FILE* read_only = std::fopen(("/proc/self/fd/" + std::to_string(fileno(file))).c_str(), "rb");
  ASSERT_NE(read_only, nullptr);
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(read_only, diag, 0);
  // With no buffer, the opcode (the first long) is the write that fails.
  EXPECT_THROW(writer.emit_string(950, 1, 1, "A"), RunEnd);
  EXPECT_EQ(err.text(), "ERROR: write opcode ( 9; Bad file descriptor)\n");
  std::fclose(read_only);
  std::fclose(file);
}

}  // namespace
}  // namespace dravo::test

namespace dravo::test {
namespace {

// Patches written together land exactly where and as the same patches
// written one by one do: in the file (in blocks, also more than one block
// apart), across the buffer's start, in the buffer; a later patch of the
// same word wins.
class WordPatchesTest : public ::testing::TestWithParam<std::size_t> {};

// Emits a 14-byte text and then 70000 longs, and patches 3002 words, either in one write_words_at
// call or with one write_word_at each. Returns the file's bytes.
std::vector<uint8_t> patched_output(std::size_t buffer_bytes, bool together) {
  std::FILE* file = std::tmpfile();
  CapturedStream err;
  Diagnostics diag(err.stream());
  CodeWriter writer(file, diag, buffer_bytes);
  writer.emit_string(op::SETSTR, 1, 1, "A");  // the words after it are not 4-aligned
  for (int32_t i = 0; i < 70000; ++i) writer.emit1(i);
  std::vector<CodeWriter::WordPatch> patches;
  uint32_t seed = 12345;
  // A fixed linear congruential sequence gives reproducible positions 14 + 4k with k below 70000,
  // so every patch lands on an emitted long. Any repeated position must end with the later value.
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const auto pos = static_cast<int32_t>(14 + 4 * ((seed >> 8) % 70000));
    patches.push_back({pos, -i});
  }
  patches.push_back({14 + 4 * 17, 777});  // a word patched twice
  patches.push_back({10, 888});           // the text's last bytes and the next word's first
  std::vector<CodeWriter::WordPatch> one_by_one = patches;
  if (together) {
    writer.write_words_at(patches);
  } else {
    for (const auto& p : one_by_one) writer.write_word_at(p.pos, p.value);
  }
  writer.flush("flush");
  std::vector<uint8_t> bytes = file_bytes(file);
  std::fclose(file);
  return bytes;
}

TEST_P(WordPatchesTest, TogetherEqualsOneByOne) {
  EXPECT_EQ(patched_output(GetParam(), true), patched_output(GetParam(), false));
}

// 100000 bytes hold only part of the 280014-byte output, so patches fall in several handed-over
// blocks as well as in the buffer.
INSTANTIATE_TEST_SUITE_P(Buffers, WordPatchesTest,
                         ::testing::Values(CodeWriter::default_buffer_bytes, 100000, 8, 0),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "buffer_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace dravo::test
