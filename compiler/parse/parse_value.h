// One entry of the parser's value stack, and the texts that tokens carry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravo {

// A token's value as the scanner set it, or the symbol number that a
// nonterminal yields. A STRING or format token also says where its text is
// kept: by the time its rule is reduced the scanner may already hold the
// next token's, since a parenthesised expression after a literal passes
// through the same string slot. Numbers and names are not kept: the rules
// that read them are reduced before the next token is scanned.
struct ParseValue {
  int32_t value = 0;
  int32_t kept = -1;  // offset of the token's text in TokenTexts; -1: none
};

// A kept text with the length its token carried.
struct TokenText {
  int32_t length;
  const char* text;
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
  // Keeps length characters of text; gives the offset for ParseValue::kept.
  int32_t keep(const char* text, std::size_t length);
  TokenText text(const ParseValue& token) const {
    return {token.value, token.kept < 0 ? "" : pool_ + token.kept};
  }

 private:
  static constexpr std::size_t size = 1024;
  char pool_[size] = {};
  std::size_t used_ = 0;
};

}  // namespace dravo
