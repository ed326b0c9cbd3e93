// The words of the macro language: the 113 keywords, registered in the symbol
// table with their token codes as kinds (symbol numbers 1 to 113), and the
// words the scanner compares exactly before any lookup. Both tables also say
// what kind of word each is, so the editors' highlighting is made from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "lex/tokens.h"

namespace dravo {

class SymbolTable;

// What a word does in a macro.
enum class WordGroup : uint8_t {
  frame,        // the macro's and a menu block's beginning and end
  declaration,  // variable types and MARKE
  control,      // jumps, conditions and loops
  logic,        // AND, OR, NOT
  constant,     // TRUE, FALSE
  function,     // gives a value inside an expression
  command,      // a statement of its own
  key,          // a key press handed to KORV2D
};

struct Keyword {
  const char* name;
  int32_t token;
  WordGroup group;
};

// In registration order; keyword_table()[i] gets symbol number i + 1.
const Keyword* keyword_table();
constexpr int keyword_count = 113;

void register_keywords(SymbolTable& symbols);

// Words compared before any lookup, exactly in this case.
struct ExactWord {
  std::string_view text;
  int32_t token;
  int32_t value;  // 0: the token value stays as it was
  WordGroup group;
};

// The scanner compares only words that begin with B, C, E, M or S.
inline constexpr ExactWord exact_words[] = {
    {"BEGIN", tok::BEGIN, 0, WordGroup::frame},
    {"ENDE", tok::ENDE, 0, WordGroup::frame},
    {"MAKRO", tok::MAKRO, 0, WordGroup::frame},
    {"CRECHT", tok::CURSOR, 701, WordGroup::command},
    {"CLINKS", tok::CURSOR, 702, WordGroup::command},
    {"CAUF", tok::CURSOR, 703, WordGroup::command},
    {"CAB", tok::CURSOR, 704, WordGroup::command},
    {"CRAUF", tok::CURSOR, 705, WordGroup::command},
    {"CRAB", tok::CURSOR, 706, WordGroup::command},
    {"CLAUF", tok::CURSOR, 707, WordGroup::command},
    {"CLAB", tok::CURSOR, 708, WordGroup::command},
    {"S-F1", tok::S_F1, 0, WordGroup::key},
    {"S-F7", tok::S_F7, 0, WordGroup::key},
};

}  // namespace dravo
