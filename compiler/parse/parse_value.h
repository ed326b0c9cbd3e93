// One entry of the parser's value stack.
#pragma once

#include <cstdint>

#include "lex/scanner.h"

namespace dravo {

// A token's value as the scanner set it, or the symbol number that a
// nonterminal yields. A token that an action reads later also carries its
// number or text: by the time its rule is reduced the scanner may already
// hold the next token's, since a parenthesised expression after a literal
// passes through the same string slot.
struct ParseValue {
  int32_t value = 0;
  int32_t int_value = 0;              // INTNUM
  double real_value = 0.0;            // REALNUM
  char text[Scanner::word_size] = {};  // IDENT: word text; STRING, formats: string text
};

}  // namespace dravo
