// The line reader shared by the source preparation and the scanner.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace dravo {

// Reads a stream one block at a time and hands it out line by line. The
// stream is read ahead of the lines handed out, so nothing else may read it
// meanwhile.
class LineReader {
 public:
  static constexpr std::size_t default_block_bytes = 64 * 1024;

  explicit LineReader(std::FILE* file, std::size_t block_bytes = default_block_bytes);

  // Reads one physical line (CR LF, LF or a lone CR ends it; the byte 0x1A
  // ends the input) into buffer, at most size - 1 characters, NUL-terminated;
  // a NUL byte in the line is stored like any other. The rest of an overlong
  // line is skipped. Returns 1 for a line, -1 at end of file.
  int read_line(char* buffer, int size);
  // Whether the line read last was longer than its buffer and was cut.
  bool line_cut() const { return line_cut_; }

  // The bytes read ahead and not yet handed out (after reading the next
  // block when there are none; empty at the end of the file), for a reader
  // that takes whole lines from them itself; skip() hands out size of them.
  std::string_view buffered() {
    refill();
    return std::string_view(block_.get() + pos_, end_ - pos_);
  }
  void skip(std::size_t size) { pos_ += size; }
  // Counts the blocks read: buffered() views of one count are of one block.
  std::size_t blocks_read() const { return blocks_read_; }

 private:
  bool refill();
  bool line_ends_here();
  void skip_rest_of_line();
  void take_line_end();

  std::FILE* file_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  std::size_t pos_ = 0;  // next byte to hand out
  std::size_t end_ = 0;  // bytes in the block
  bool file_ended_ = false;
  bool line_cut_ = false;
  std::size_t blocks_read_ = 0;
};

// Removes trailing spaces (not tabs); returns the length left.
std::size_t trim_trailing_blanks(char* line);

}  // namespace dravo
