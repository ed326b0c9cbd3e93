// The scanner: one token per call from the prepared source, with its value and
// the side slots (word text, string text, integer and real value).
#pragma once

#include <cstdint>
#include <cstdio>

#include "lex/line_reader.h"
#include "lex/name_index.h"

namespace dravo {

class Diagnostics;
class SymbolTable;
class DefinitionFile;

class Scanner {
 public:
  static constexpr int line_size = 512;
  static constexpr int word_size = 256;
  static constexpr int string_size = 128;

  // Advances diag's line number at every EOL it hands out.
  Scanner(std::FILE* prepared, SymbolTable& symbols, DefinitionFile& defs, Diagnostics& diag)
      : reader_(prepared), symbols_(symbols), defs_(defs), diag_(diag) {}

  int32_t scan_token();

  // The side slots: a word longer than 255 characters, and a literal or
  // format longer than 127, is cut to its slot; the rest of it is still read
  // as part of the same token.
  int32_t token_value() const { return token_value_; }
  const char* word_text() const { return word_; }
  const char* string_text() const { return string_; }
  int32_t int_value() const { return int_value_; }
  double real_value() const { return real_value_; }

 private:
  unsigned char at(int index) const { return static_cast<unsigned char>(line_[index]); }
  unsigned char current() const { return at(pos_); }
  bool next_line_ready();
  int32_t end_of_line();
  int32_t scan_at(unsigned char c);
  int32_t scan_number();
  int32_t scan_word();
  int take_s_key(int length);
  int32_t classify_name(int length, NameHash hash);
  int32_t scan_menu_word();
  int32_t scan_parameter_word();
  void copy_sigil_word();
  int32_t scan_dot();
  int32_t scan_format();
  int32_t scan_string();
  int32_t relop(int32_t value, int consumed);

  LineReader reader_;
  SymbolTable& symbols_;
  DefinitionFile& defs_;
  Diagnostics& diag_;
  int line_state_ = 1;
  int pos_ = 0;
  char line_[line_size] = {};
  char word_[word_size] = {};
  char string_[string_size] = {};
  int32_t token_value_ = 0;
  int32_t int_value_ = 0;
  double real_value_ = 0.0;
};

}  // namespace dravo
