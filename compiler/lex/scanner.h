// The scanner: one token per call from the prepared source, with its value and
// the side slots (word text, string text, integer and real value).
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/diagnostics.h"
#include "lex/line_reader.h"
#include "lex/name_index.h"
#include "lex/tokens.h"

namespace dravo {

class SymbolTable;
class DefinitionFile;

class Scanner {
 public:
  static constexpr int line_size = 512;
  static constexpr int word_size = 256;
  static constexpr int string_size = 128;
  // "Zeile zu lang (mehr als 511 Zeichen)"
  static constexpr int32_t overlong_line_error = 6;

  // Advances diag's line number at every EOL it hands out.
  Scanner(std::FILE* prepared, SymbolTable& symbols, DefinitionFile& defs, Diagnostics& diag)
      : reader_(prepared), symbols_(symbols), defs_(defs), diag_(diag) {}

  // One token. Blanks are skipped and the punctuation that stands for
  // itself is handed out here, without a call: it is every other token. It
  // is compiled into the parser's loop, its only caller in a run.
  [[gnu::always_inline]] int32_t scan_token() {
    if (line_state_ != 0) {
      if (line_state_ == -1 || !next_line_ready()) return tok::END;
    } else {
      ++pos_;
    }
    int p = pos_;
    while (line_[p] == ' ' || line_[p] == '\t') ++p;
    pos_ = p;
    token_start_ = p;
    const unsigned char c = at(p);
    if (stands_for_itself(c)) return c;
    if (c == '\0' || c == '\n') return end_of_line();
    if (c == '=' && at(p + 1) != '=') return '=';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return scan_word();
    return scan_at(c);
  }

  // The side slots: a word longer than 255 characters, and a literal or
  // format longer than 127, is cut to its slot; the rest of it is still read
  // as part of the same token.
  int32_t token_value() const { return token_value_; }
  const char* word_text() const { return word_; }
  const char* string_text() const { return string_; }
  int32_t int_value() const { return int_value_; }
  double real_value() const { return real_value_; }

  // Where the token just handed out lies in the line being read (bytes from
  // 0, end exclusive), and that line: for an index of the source. An EOL
  // starts where the line ends or at the "//" of a comment.
  int token_start() const { return token_start_; }
  int token_end() const { return pos_ + 1; }
  const char* line_text() const { return line_; }

 private:
  unsigned char at(int index) const { return static_cast<unsigned char>(line_[index]); }
  static bool stands_for_itself(unsigned char c) {
    switch (c) {
      case ',':
      case ')':
      case '*':
      case '+':
      case '-':
      case ':':
      case ';':
      case '[':
      case ']': return true;
      default: return false;
    }
  }
  unsigned char current() const { return at(pos_); }
  bool next_line_ready();
  // The line counter moves on when EOL is handed out, not when the next
  // line is read, so a report after the parser took EOL names the
  // following line. A line too long for the buffer is an error when its
  // text, not a comment, reaches the cut: what was cut off is lost.
  int32_t end_of_line() {
    line_state_ = 1;
    if (pos_ == line_size - 1 && reader_.line_cut()) report_overlong_line();
    diag_.next_line();
    return tok::EOL;
  }
  void report_overlong_line();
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
  int token_start_ = 0;
  char line_[line_size] = {};
  // Room for the longest word a line can hold: a word is copied whole and
  // only then cut to its slot of word_size characters.
  char word_[line_size] = {};
  char string_[string_size] = {};
  int32_t token_value_ = 0;
  int32_t int_value_ = 0;
  double real_value_ = 0.0;
};

}  // namespace dravo
