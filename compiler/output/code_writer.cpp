// Writes the compiled macro file "$$$.M2E".
//
// Layout: a 28-byte header (the 4 characters "M2E ", then the longs Version,
// Bildpointer, the Dlgpointer offset and size, Kennung1 and Kennung2), then
// the instructions up to and including MAKEND, each an opcode long followed
// by the operands its range prescribes (see opcodes.h). Longs are 32-bit
// signed and doubles IEEE binary64, both little-endian; a text is a long
// leng and leng UTF-16 little-endian code units without terminator.
//
// Every word is checked as it is handed to the stream; a failure ends the run
// with the writer's own text. The stream stays buffered: a write error that
// only shows when the buffer goes out is reported by the word that flushed it.
#include "output/code_writer.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "driver/diagnostics.h"
#include "output/codepage.h"
#include "output/compiled_format.h"
#include "output/little_endian.h"

namespace dravo {

namespace {

// Addresses are longs: output that would reach past the largest one cannot
// be jumped to, so the run ends as if the disk had run full.
int32_t grown(int32_t progcount, int32_t bytes, Diagnostics& diag, const char* failure_text) {
  if (progcount > INT32_MAX - bytes) {
    errno = EFBIG;
    diag.fatal_io_error(failure_text);
  }
  return progcount + bytes;
}

}  // namespace

void CodeWriter::put_words(const int32_t* words, int count, const char* failure_text) {
  uint8_t bytes[4 * 4];
  for (int i = 0; i < count; ++i) put_le32(bytes + 4 * i, words[i]);
  const int32_t next = grown(Progcount_, 4 * count, diag_, failure_text);
  const auto size = static_cast<std::size_t>(4 * count);
  if (std::fwrite(bytes, 1, size, file_) != size) diag_.fatal_io_error(failure_text);
  Progcount_ = next;
}

void CodeWriter::write_kennung() {
  std::rewind(file_);
  if (std::fwrite(kennung_m2e, 1, 4, file_) != 4) diag_.fatal_io_error("write Kennung");
  Progcount_ = 4;
}

void CodeWriter::emit1(int32_t a) {
  const int32_t words[] = {a};
  put_words(words, 1, " ");
}

void CodeWriter::emit2(int32_t a, int32_t b) {
  const int32_t words[] = {a, b};
  put_words(words, 2, " ");
}

void CodeWriter::emit3(int32_t a, int32_t b, int32_t c) {
  const int32_t words[] = {a, b, c};
  put_words(words, 3, " ");
}

void CodeWriter::emit4(int32_t a, int32_t b, int32_t c, int32_t d) {
  const int32_t words[] = {a, b, c, d};
  put_words(words, 4, " ");
}

void CodeWriter::emit_double(int32_t opcode, int32_t varnr, double value) {
  put_words(&opcode, 1, "write long");
  put_words(&varnr, 1, "write long");
  uint8_t bytes[8];
  put_le_double(bytes, value);
  const int32_t next = grown(Progcount_, 8, diag_, "write double");
  if (std::fwrite(bytes, 1, 8, file_) != 8) diag_.fatal_io_error("write double");
  Progcount_ = next;
}

void CodeWriter::emit_string(int32_t opcode, int32_t varnr, int32_t leng, const char* text) {
  put_words(&opcode, 1, "write opcode");
  put_words(&varnr, 1, "write varnr");
  if (leng == 0) {
    const int32_t none = 0;
    put_words(&none, 1, "write leng");
    return;
  }
  // Texts longer than the format's limit are cut there.
  char16_t units[max_text_units];
  const std::string_view source = text ? std::string_view(text) : std::string_view();
  const auto count = static_cast<int32_t>(cp1252_to_utf16(source, units, max_text_units));
  put_words(&count, 1, "write leng");
  if (count == 0) return;
  uint8_t bytes[2 * max_text_units];
  for (int32_t i = 0; i < count; ++i) put_le16(bytes + 2 * i, units[i]);
  const int32_t next = grown(Progcount_, 2 * count, diag_, "write String");
  const auto size = static_cast<std::size_t>(2 * count);
  if (std::fwrite(bytes, 1, size, file_) != size) diag_.fatal_io_error("write String");
  Progcount_ = next;
}

void CodeWriter::set_versions(int32_t first, int32_t second) {
  const long resume = std::ftell(file_);
  if (resume < 0) diag_.fatal_io_error("write Kennung");
  std::fseek(file_, kennung1_offset, SEEK_SET);
  uint8_t bytes[4];
  put_le32(bytes, first);
  if (std::fwrite(bytes, 1, 4, file_) != 4) diag_.fatal_io_error("write Kennung1");
  put_le32(bytes, second);
  if (std::fwrite(bytes, 1, 4, file_) != 4) diag_.fatal_io_error("write Kennung2");
  std::fseek(file_, resume, SEEK_SET);
}

int32_t CodeWriter::read_word_at(int32_t pos) {
  uint8_t bytes[4] = {};
  std::fseek(file_, pos, SEEK_SET);
  const std::size_t got = std::fread(bytes, 1, 4, file_);
  (void)got;  // a short read leaves zeros, which ends a chain
  return get_le32(bytes);
}

void CodeWriter::write_word_at(int32_t pos, int32_t value) {
  uint8_t bytes[4];
  put_le32(bytes, value);
  std::fseek(file_, pos, SEEK_SET);
  const std::size_t put = std::fwrite(bytes, 1, 4, file_);
  (void)put;
}

void CodeWriter::seek_to_end() { std::fseek(file_, Progcount_, SEEK_SET); }

}  // namespace dravo
