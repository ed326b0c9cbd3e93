// The instruction writers: the only way anything reaches the compiled file
// during a run. Each appends little-endian words at the end of the file and
// advances Progcount, the address of the next instruction.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dravo {

class Diagnostics;

class CodeWriter {
 public:
  // file is "$$$.M2E", open for binary reading and writing.
  CodeWriter(std::FILE* file, Diagnostics& diag) : file_(file), diag_(diag) {}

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

  // Back-patching support for the jump marks: unchecked like the original
  // patching, then writing resumes at the end of the output.
  int32_t read_word_at(int32_t pos);
  void write_word_at(int32_t pos, int32_t value);
  void seek_to_end();

 private:
  void put_words(const int32_t* words, int count, const char* failure_text);

  std::FILE* file_;
  Diagnostics& diag_;
  int32_t Progcount_ = 0;
};

}  // namespace dravo
