// One entry of the parser's value stack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravo {

// A token's value as the scanner set it, or the symbol number that a
// nonterminal yields. A token that an action reads later also carries its
// number or text: by the time its rule is reduced the scanner may already
// hold the next token's, since a parenthesised expression after a literal
// passes through the same string slot.
struct ParseValue {
  int32_t value = 0;
  int32_t int_value = 0;    // INTNUM
  double real_value = 0.0;  // REALNUM
  const char* text = "";    // IDENT: word text; STRING, formats: string text
};

// The texts that tokens carry, kept until their line is done: every rule
// that reads a token's text ends before its line's EOL, or with it (the
// title line), and is reduced before the next line's first token is read.
// One line of at most 511 characters never needs more room; a text that
// would not fit is kept empty.
class TokenTexts {
 public:
  // Called for each token: the first one after a line end starts over.
  void next_token(bool after_line_end) {
    if (after_line_end) used_ = 0;
  }
  const char* keep(const char* text);

 private:
  static constexpr std::size_t size = 1024;
  char pool_[size] = {};
  std::size_t used_ = 0;
};

}  // namespace dravo
