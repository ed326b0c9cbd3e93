// The instruction writers: the only way anything reaches the compiled file
// during a run. Each appends little-endian words at the end of the output and
// advances Progcount, the address of the next instruction.
//
// The newest part of the output is kept in a buffer of fixed size and handed
// to the stream when the buffer is full, so memory stays flat however long
// the macro is. Back-patching a word that is still in the buffer costs no
// file access; only words already handed to the stream are read and written
// there. Whoever reads the file calls flush() first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace dravo {

class Diagnostics;

class CodeWriter {
 public:
  static constexpr std::size_t default_buffer_bytes = std::size_t{1} << 20;

  // file is "$$$.M2E", open for binary reading and writing and positioned at
  // its start. buffer_bytes 0 hands every word to the stream at once.
  CodeWriter(std::FILE* file, Diagnostics& diag,
             std::size_t buffer_bytes = default_buffer_bytes);

  // The 4-byte "M2E " at offset 0; Progcount becomes 4 ("write Kennung").
  void write_kennung();

  void emit1(int32_t a);
  void emit2(int32_t a, int32_t b);
  void emit3(int32_t a, int32_t b, int32_t c);
  void emit4(int32_t a, int32_t b, int32_t c, int32_t d);
  void emit_double(int32_t opcode, int32_t varnr, double value);
  // text: NUL-terminated Windows-1252; leng 0 writes no text at all.
  void emit_string(int32_t opcode, int32_t varnr, int32_t leng, const char* text);
  // Kennung1 and Kennung2 in the header, in place; Progcount unchanged.
  void set_versions(int32_t first, int32_t second);

  int32_t Progcount() const { return Progcount_; }
  std::FILE* file() const { return file_; }
  // The name of the file, for the line after a failure's fatal line that
  // names it; without one that line is left out.
  void set_file_name(const char* name) { file_name_ = name; }

  // Back-patching support for the jump marks, unchecked like the original
  // patching: bytes past the output read as zero. Writing goes on at the end.
  int32_t read_word_at(int32_t pos);
  void write_word_at(int32_t pos, int32_t value);
  // The same as write_word_at for each patch in turn, with the patches of
  // the file's written part applied a block at a time (a macro's labels can
  // have hundreds of thousands of references). The patches are sorted.
  struct WordPatch {
    int32_t pos;
    int32_t value;
  };
  void write_words_at(std::vector<WordPatch>& patches);

  // Hands the buffered output to the stream; a failure ends the run with
  // failure_text.
  void flush(const char* failure_text);
  // The same without a verdict, for a run that is ending anyway: false when
  // the stream refused the bytes (they are dropped, as a stream drops them).
  // Touches the stream only when something is buffered.
  bool write_out();

 private:
  void put_bytes(const uint8_t* bytes, std::size_t size, const char* failure_text);
  template <std::size_t N>
  void put_words(const std::array<int32_t, N>& words, const char* failure_text);
  void put_direct(const uint8_t* bytes, std::size_t size, const char* failure_text);
  void get_at(int64_t pos, uint8_t* bytes, std::size_t size);
  void put_at(int64_t pos, const uint8_t* bytes, std::size_t size);
  void read_file(int64_t pos, uint8_t* bytes, std::size_t size);
  void write_file(int64_t pos, const uint8_t* bytes, std::size_t size);
  void overlay_buffer(int64_t pos, const uint8_t* bytes, std::size_t size);
  int64_t buffer_end() const { return buffer_start_ + static_cast<int64_t>(fill_); }
  bool inside_buffer(int64_t pos, std::size_t size) const {
    return pos >= buffer_start_ && pos + static_cast<int64_t>(size) <= buffer_end();
  }

  std::FILE* file_;
  Diagnostics& diag_;
  std::unique_ptr<uint8_t[]> buffer_;
  std::size_t capacity_;
  std::size_t fill_ = 0;
  [[noreturn]] void fail(const char* failure_text, int code);

  const char* file_name_ = nullptr;
  int64_t buffer_start_ = 0;  // where buffer_[0] goes in the file
  int32_t Progcount_ = 0;
};

}  // namespace dravo
