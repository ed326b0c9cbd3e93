// The listing KORV2D.INT: the compiled file read back from offset 0 and
// printed one line per header field and per instruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dravo {

// Where the listing reads the compiled file from: the compiler's own output
// stream, or the bytes of a compiled file held in memory.
class CompiledSource {
 public:
  virtual ~CompiledSource() = default;
  // Copies up to size further bytes to into; 0 at the end.
  virtual std::size_t read(uint8_t* into, std::size_t size) = 0;
};

class CompiledFileSource final : public CompiledSource {
 public:
  explicit CompiledFileSource(std::FILE* file) : file_(file) {}
  std::size_t read(uint8_t* into, std::size_t size) override {
    return std::fread(into, 1, size, file_);
  }

 private:
  std::FILE* file_;
};

class CompiledBytesSource final : public CompiledSource {
 public:
  CompiledBytesSource(const uint8_t* bytes, std::size_t size) : bytes_(bytes), left_(size) {}
  std::size_t read(uint8_t* into, std::size_t size) override;

 private:
  const uint8_t* bytes_;
  std::size_t left_;
};

// How far the listing got. Offsets count from the start of the file.
struct ListingEnd {
  // MAKEND was listed; end is the offset right after it.
  bool complete = false;
  // When not complete: the offset of the field the file ended in (the line
  // holding it is not printed).
  int64_t failed_at = -1;
  // The offset after the last byte read: after MAKEND, or the file's end.
  int64_t end = 0;
  // The offset of the first text operand's length outside 0 to 127 (a
  // negative one lists no text, the bytes past 127 units are read past), -1
  // when every length is in that range.
  int64_t odd_text_length_at = -1;
  // The system's error number when the listing refused a write, else 0.
  int write_error = 0;
};

// Reads compiled from its start up to MAKEND (or its end, whichever comes
// first) and writes the listing lines to listing. Returns the system's error
// number when listing refused a write, 0 otherwise.
int write_listing(std::FILE* compiled, std::FILE* listing);

// The same listing of a compiled file read from its first byte on.
ListingEnd write_listing(CompiledSource& compiled, std::FILE* listing);

}  // namespace dravo
