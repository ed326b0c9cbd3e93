// Writes the compiled macro file "$$$.M2E".
//
// Layout: a 28-byte header (the 4 characters "M2E ", then the longs Version,
// Bildpointer, the Dlgpointer offset and size, Kennung1 and Kennung2), then
// the instructions up to and including MAKEND, each an opcode long followed
// by the operands its range prescribes (see opcodes.h). Longs are 32-bit
// signed and doubles IEEE binary64, both little-endian; a text is a long
// leng and leng UTF-16 little-endian code units without terminator.
//
// Every word is checked as it goes into the buffer; when the buffer is full
// the word that finds no room hands it to the stream, and a failure there
// ends the run with that word's own text, followed by a line that names the
// file and the system's message.
#include "output/code_writer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/diagnostics.h"
#include "output/codepage.h"
#include "output/compiled_format.h"
#include "base/little_endian.h"
#include "positioned_io.h"

namespace dravo {

namespace {

// Addresses are longs: output that would reach past the largest one cannot
// be jumped to.
bool fits(int32_t progcount, int32_t bytes) { return progcount <= INT32_MAX - bytes; }

}  // namespace

// The fatal line of a failed write with failure_text, then the file and the
// system's message for code.
void CodeWriter::fail(const char* failure_text, int code) {
  const std::string detail =
      file_name_ != nullptr ? std::string("Schreiben ") + file_name_ + ": " + std::strerror(code) : "";
  diag_.fatal_io_error(failure_text, code, detail);
}

CodeWriter::CodeWriter(std::FILE* file, Diagnostics& diag, std::size_t buffer_bytes)
    : file_(file),
      diag_(diag),
      buffer_(buffer_bytes > 0 ? new uint8_t[buffer_bytes] : nullptr),
      capacity_(buffer_bytes) {}

void CodeWriter::put_bytes(const uint8_t* bytes, std::size_t size, const char* failure_text) {
  // Output past the largest address ends the run as if the disk had run full.
  if (!fits(Progcount_, static_cast<int32_t>(size))) fail(failure_text, EFBIG);
  const int32_t next = Progcount_ + static_cast<int32_t>(size);
  if (size > capacity_ - fill_) {
    flush(failure_text);
    if (size > capacity_) {
      put_direct(bytes, size, failure_text);
      Progcount_ = next;
      return;
    }
  }
  std::memcpy(buffer_.get() + fill_, bytes, size);
  fill_ += size;
  Progcount_ = next;
}

// Past an empty buffer, straight to the stream.
void CodeWriter::put_direct(const uint8_t* bytes, std::size_t size, const char* failure_text) {
  if (std::fwrite(bytes, 1, size, file_) != size) fail(failure_text, errno);
  buffer_start_ += static_cast<int64_t>(size);
}

// The words go straight into the buffer while it has room.
template <std::size_t N>
void CodeWriter::put_words(const std::array<int32_t, N>& words, const char* failure_text) {
  constexpr std::size_t size = 4 * N;
  if (size <= capacity_ - fill_ && Progcount_ <= INT32_MAX - static_cast<int32_t>(size)) {
    uint8_t* out = buffer_.get() + fill_;
    for (std::size_t i = 0; i < N; ++i) put_le32(out + 4 * i, words[i]);
    fill_ += size;
    Progcount_ += static_cast<int32_t>(size);
    return;
  }
  uint8_t bytes[size];
  for (std::size_t i = 0; i < N; ++i) put_le32(bytes + 4 * i, words[i]);
  put_bytes(bytes, size, failure_text);
}

void CodeWriter::flush(const char* failure_text) {
  if (!write_out()) fail(failure_text, errno);
}

bool CodeWriter::write_out() {
  if (fill_ == 0) return true;
  const std::size_t size = fill_;
  fill_ = 0;
  buffer_start_ += static_cast<int64_t>(size);
  return std::fwrite(buffer_.get(), 1, size, file_) == size;
}

void CodeWriter::write_kennung() {
  flush("write Kennung");
  std::rewind(file_);
  buffer_start_ = 0;
  Progcount_ = 0;
  put_bytes(reinterpret_cast<const uint8_t*>(kennung_m2e), 4, "write Kennung");
}
void CodeWriter::emit1(int32_t a) { put_words(std::array{a}, " "); }

void CodeWriter::emit2(int32_t a, int32_t b) { put_words(std::array{a, b}, " "); }

void CodeWriter::emit3(int32_t a, int32_t b, int32_t c) { put_words(std::array{a, b, c}, " "); }

void CodeWriter::emit4(int32_t a, int32_t b, int32_t c, int32_t d) {
  put_words(std::array{a, b, c, d}, " ");
}

void CodeWriter::emit_double(int32_t opcode, int32_t varnr, double value) {
  put_words(std::array{opcode}, "write long");
  put_words(std::array{varnr}, "write long");
  uint8_t bytes[8];
  put_le_double(bytes, value);
  put_bytes(bytes, sizeof bytes, "write double");
}

void CodeWriter::emit_string(int32_t opcode, int32_t varnr, int32_t leng, const char* text) {
  put_words(std::array{opcode}, "write opcode");
  put_words(std::array{varnr}, "write varnr");
  if (leng == 0) {
    put_words(std::array{int32_t{0}}, "write leng");
    return;
  }
  // Texts longer than the format's limit are cut there.
  std::string_view source = text ? std::string_view(text) : std::string_view();
  if (source.size() > std::size_t{max_text_units}) source = source.substr(0, max_text_units);
  const auto count = static_cast<int32_t>(source.size());
  put_words(std::array{count}, "write leng");
  if (count == 0) return;
  // Converted straight into the buffer when it has room.
  const std::size_t size = 2 * source.size();
  if (size <= capacity_ - fill_ && fits(Progcount_, static_cast<int32_t>(size))) {
    cp1252_to_utf16_le(source, buffer_.get() + fill_);
    fill_ += size;
    Progcount_ += static_cast<int32_t>(size);
    return;
  }
  uint8_t bytes[2 * max_text_units];
  cp1252_to_utf16_le(source, bytes);
  put_bytes(bytes, size, "write String");
}

// In the buffer when the header is still there; otherwise in the stream,
// which must be able to seek.
void CodeWriter::set_versions(int32_t first, int32_t second) {
  uint8_t bytes[8];
  put_le32(bytes, first);
  put_le32(bytes + 4, second);
  if (!inside_buffer(kennung1_offset, sizeof bytes)) {
    if (std::fseek(file_, kennung1_offset, SEEK_SET) != 0) fail("write Kennung", errno);
    if (std::fwrite(bytes, 1, 4, file_) != 4) fail("write Kennung1", errno);
    if (std::fwrite(bytes + 4, 1, 4, file_) != 4) fail("write Kennung2", errno);
    std::fseek(file_, buffer_start_, SEEK_SET);
  }
  overlay_buffer(kennung1_offset, bytes, sizeof bytes);
}

int32_t CodeWriter::read_word_at(int32_t pos) {
  uint8_t bytes[4] = {};  // a short read leaves zeros, which ends a chain
  get_at(pos, bytes, sizeof bytes);
  return get_le32(bytes);
}

void CodeWriter::write_word_at(int32_t pos, int32_t value) {
  uint8_t bytes[4];
  put_le32(bytes, value);
  put_at(pos, bytes, sizeof bytes);
}

// Patches wholly before the buffer are gathered into blocks of the file: a
// block is read, patched and written back in one piece. The rest, and all
// of them on a stream without a descriptor, go one by one.
void CodeWriter::write_words_at(std::vector<WordPatch>& patches) {
  // stable: of two patches of one word the later still wins
  std::stable_sort(patches.begin(), patches.end(),
                   [](const WordPatch& a, const WordPatch& b) { return a.pos < b.pos; });
  constexpr int64_t block_bytes = 64 * 1024;
  const int fd = fileno(file_);
  const bool in_place = fd >= 0 && std::fflush(file_) == 0;
  std::vector<uint8_t> block;
  std::size_t i = 0;
  while (i < patches.size()) {
    const int64_t start = patches[i].pos;
    std::size_t end = i;
    while (end < patches.size() && patches[end].pos >= 0 &&
           int64_t{patches[end].pos} + 4 <= buffer_start_ &&
           int64_t{patches[end].pos} + 4 - start <= block_bytes) {
      ++end;
    }
    if (!in_place || end == i) {
      write_word_at(patches[i].pos, patches[i].value);
      ++i;
      continue;
    }
    const int64_t size = int64_t{patches[end - 1].pos} + 4 - start;
    block.resize(static_cast<std::size_t>(size));
    if (korv::read_at(fd, block.data(), block.size(), start) != size) {
      for (; i < end; ++i) write_word_at(patches[i].pos, patches[i].value);
      continue;
    }
    for (; i < end; ++i) put_le32(block.data() + (patches[i].pos - start), patches[i].value);
    const int64_t put = korv::write_at(fd, block.data(), block.size(), start);
    (void)put;
  }
}

// Bytes before the buffer come from the file, and so do bytes past the
// output (zero where the file has none); the buffer holds the newest.
void CodeWriter::get_at(int64_t pos, uint8_t* bytes, std::size_t size) {
  if (!inside_buffer(pos, size)) read_file(pos, bytes, size);
  const int64_t from = std::max(pos, buffer_start_);
  const int64_t to = std::min(pos + static_cast<int64_t>(size), buffer_end());
  if (from < to) {
    std::memcpy(bytes + (from - pos), buffer_.get() + (from - buffer_start_),
                static_cast<std::size_t>(to - from));
  }
}

// A patch outside the buffer goes to the file as a whole; the part that the
// buffer covers is patched there too, since the buffer goes out later.
void CodeWriter::put_at(int64_t pos, const uint8_t* bytes, std::size_t size) {
  if (!inside_buffer(pos, size)) write_file(pos, bytes, size);
  overlay_buffer(pos, bytes, size);
}

// A file with a descriptor is read and written in place, without moving the
// stream; any other stream is positioned there and back. A failed read
// leaves the bytes as they were, as the unchecked patching always did; a
// failed patch ends the run like any failed write of a word.
void CodeWriter::read_file(int64_t pos, uint8_t* bytes, std::size_t size) {
  const int fd = fileno(file_);
  if (fd >= 0 && std::fflush(file_) == 0) {
    const int64_t got = korv::read_at(fd, bytes, size, pos);
    (void)got;
    return;
  }
  if (std::fseek(file_, pos, SEEK_SET) == 0) {
    const std::size_t got = std::fread(bytes, 1, size, file_);
    (void)got;
  }
  std::fseek(file_, buffer_start_, SEEK_SET);
}

void CodeWriter::write_file(int64_t pos, const uint8_t* bytes, std::size_t size) {
  const int fd = fileno(file_);
  if (fd >= 0 && std::fflush(file_) == 0) {
    if (korv::write_at(fd, bytes, size, pos) != static_cast<int64_t>(size)) fail(" ", errno);
    return;
  }
  if (std::fseek(file_, pos, SEEK_SET) != 0 || std::fwrite(bytes, 1, size, file_) != size) {
    fail(" ", errno);
  }
  std::fseek(file_, buffer_start_, SEEK_SET);
}

void CodeWriter::overlay_buffer(int64_t pos, const uint8_t* bytes, std::size_t size) {
  const int64_t from = std::max(pos, buffer_start_);
  const int64_t to = std::min(pos + static_cast<int64_t>(size), buffer_end());
  if (from >= to) return;
  std::memcpy(buffer_.get() + (from - buffer_start_), bytes + (from - pos),
              static_cast<std::size_t>(to - from));
}

}  // namespace dravo
