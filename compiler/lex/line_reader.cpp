#include "lex/line_reader.h"

#include <cstdint>
#include <cstring>

namespace dravo {

namespace {

// Ctrl-Z marks the end of a text file; it is never taken from the block, so
// that every later read sees the end as well.
constexpr char ctrl_z = 0x1A;

// The bytes that stop the copying of a line: its end, or the input's.
bool stops_line(char c) { return c == '\n' || c == '\r' || c == ctrl_z; }

// Whether any of eight bytes is below 0x1B, the range of every stopping
// byte: the borrow of a byte below it sets that byte's top bit (a test
// without misses; what it flags is then looked at byte by byte).
bool has_low_byte(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  constexpr uint64_t ones = 0x0101010101010101u;
  return ((word - 0x1B * ones) & ~word & 0x80 * ones) != 0;
}

// The first stopping byte from p on, or limit: eight bytes at a time while
// none of them can be one.
const char* find_stop(const char* p, const char* limit) {
  for (;;) {
    while (limit - p >= 8 && !has_low_byte(p)) p += 8;
    const char* chunk_end = limit - p >= 8 ? p + 8 : limit;
    for (; p < chunk_end; ++p) {
      if (stops_line(*p)) return p;
    }
    if (p == limit) return limit;
  }
}

// Copies the bytes from p on into out up to the first stopping byte or
// limit, eight at a time while none of them can stop; returns where it
// stopped.
const char* copy_until_stop(const char* p, const char* limit, char* out) {
  for (;;) {
    while (limit - p >= 8 && !has_low_byte(p)) {
      std::memcpy(out, p, 8);
      p += 8;
      out += 8;
    }
    const char* chunk_end = limit - p >= 8 ? p + 8 : limit;
    for (; p < chunk_end; ++p) {
      if (stops_line(*p)) return p;
      *out++ = *p;
    }
    if (p == limit) return limit;
  }
}

}  // namespace

LineReader::LineReader(std::FILE* file, std::size_t block_bytes)
    : file_(file), block_(new char[block_bytes]), capacity_(block_bytes) {}

// A new block once the old one is used up; false at the end of the stream.
bool LineReader::refill() {
  if (pos_ < end_) return true;
  if (file_ended_) return false;
  pos_ = 0;
  end_ = std::fread(block_.get(), 1, capacity_, file_);
  ++blocks_read_;
  file_ended_ = end_ == 0;
  return !file_ended_;
}

// Takes the byte that stops the line at pos_ (never Ctrl-Z): CR LF, a lone
// LF and a lone CR each end exactly one line.
void LineReader::take_line_end() {
  const char end = block_[pos_++];
  if (end == '\r' && refill() && block_[pos_] == '\n') ++pos_;
}

// Whether the next byte ends the line or the input: a line that just fills
// its buffer is whole.
bool LineReader::line_ends_here() { return !refill() || stops_line(block_[pos_]); }

// Drops what is left of an overlong line, its line end included.
void LineReader::skip_rest_of_line() {
  while (refill()) {
    pos_ = static_cast<std::size_t>(find_stop(block_.get() + pos_, block_.get() + end_) - block_.get());
    if (pos_ == end_) continue;
    if (block_[pos_] != ctrl_z) take_line_end();
    return;
  }
}

int LineReader::read_line(char* buffer, int size) {
  if (size < 2) return -1;  // no room for a single character
  // Most lines lie whole in the block, ended by LF: found first, then
  // copied in one piece.
  if (pos_ < end_) {
    const char* const start = block_.get() + pos_;
    const auto longest = static_cast<std::size_t>(size - 1);
    const std::size_t left = end_ - pos_;
    const char* const limit = start + (left > longest ? longest + 1 : left);
    const char* const stop = find_stop(start, limit);
    if (stop != limit && *stop == '\n') {
      const auto length = static_cast<std::size_t>(stop - start);
      std::memcpy(buffer, start, length);
      buffer[length] = '\0';
      line_cut_ = false;
      pos_ += length + 1;
      return 1;
    }
  }
  buffer[0] = '\0';
  line_cut_ = false;
  const auto capacity = static_cast<std::size_t>(size - 1);
  std::size_t stored = 0;
  for (;;) {
    if (stored == capacity) {
      buffer[stored] = '\0';
      line_cut_ = !line_ends_here();
      skip_rest_of_line();
      return 1;
    }
    if (!refill()) break;
    const std::size_t start = pos_;
    const std::size_t limit = end_ - start < capacity - stored ? end_ : start + (capacity - stored);
    const char* stop = copy_until_stop(block_.get() + start, block_.get() + limit, buffer + stored);
    pos_ = static_cast<std::size_t>(stop - block_.get());
    stored += pos_ - start;
    if (pos_ < limit) {
      if (block_[pos_] == ctrl_z) break;
      take_line_end();
      buffer[stored] = '\0';
      return 1;
    }
  }
  // The input ends here: a last line without its line end still counts.
  if (stored == 0) return -1;
  buffer[stored] = '\0';
  return 1;
}

std::size_t trim_trailing_blanks(char* line) {
  std::size_t length = std::strlen(line);
  while (length > 0 && line[length - 1] == ' ') --length;
  line[length] = '\0';
  return length;
}

}  // namespace dravo
