// One entry of the parser's value stack, and the texts that tokens carry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravo {

// A token's value as the scanner set it, or the symbol number that a
// nonterminal yields: one 32-bit integer, so that the parser moves its
// entries as plain words. A STRING or format token also says where its text
// is kept: by the time its rule is reduced the scanner may already hold the
// next token's, since a parenthesised expression after a literal passes
// through the same string slot. Such a token's length (below text_length_limit)
// and the place of its text share the integer; only TokenTexts reads them.
// Numbers and names are not kept: the rules that read them are reduced
// before the next token is scanned.
struct ParseValue {
  static constexpr int32_t text_length_limit = 1024;

  // A token with a text of length characters kept at offset kept (-1: none).
  static ParseValue with_text(int32_t length, int32_t kept) {
    return ParseValue{length + (kept + 1) * text_length_limit};
  }

  int32_t value = 0;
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
    const int32_t kept = token.value / ParseValue::text_length_limit - 1;
    return {token.value % ParseValue::text_length_limit, kept < 0 ? "" : pool_ + kept};
  }

 private:
  static constexpr std::size_t size = 1024;
  char pool_[size] = {};
  std::size_t used_ = 0;
};

}  // namespace dravo
