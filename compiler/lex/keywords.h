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
  // For editors: how the word is written and what it does, in one line.
  const char* syntax;
  const char* description;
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
  const char* syntax;
  const char* description;
};

// The scanner compares only words that begin with B, C, E, M or S.
inline constexpr ExactWord exact_words[] = {
    {"BEGIN", tok::BEGIN, 0, WordGroup::frame, "BEGIN MAKRO Name | BEGIN #MENU", "Beginn des Makros oder eines Menüblocks"},
    {"ENDE", tok::ENDE, 0, WordGroup::frame, "ENDE MAKRO | ENDE #MENU", "Ende des Makros oder eines Menüblocks"},
    {"MAKRO", tok::MAKRO, 0, WordGroup::frame, "BEGIN MAKRO Name | ENDE MAKRO", "das Makro selbst, in Kopf- und Schlusszeile"},
    {"CRECHT", tok::CURSOR, 701, WordGroup::command, "CRECHT[(dx, dy)]", "Cursor nach rechts"},
    {"CLINKS", tok::CURSOR, 702, WordGroup::command, "CLINKS[(dx, dy)]", "Cursor nach links"},
    {"CAUF", tok::CURSOR, 703, WordGroup::command, "CAUF[(dx, dy)]", "Cursor nach oben"},
    {"CAB", tok::CURSOR, 704, WordGroup::command, "CAB[(dx, dy)]", "Cursor nach unten"},
    {"CRAUF", tok::CURSOR, 705, WordGroup::command, "CRAUF[(dx, dy)]", "Cursor nach rechts oben"},
    {"CRAB", tok::CURSOR, 706, WordGroup::command, "CRAB[(dx, dy)]", "Cursor nach rechts unten"},
    {"CLAUF", tok::CURSOR, 707, WordGroup::command, "CLAUF[(dx, dy)]", "Cursor nach links oben"},
    {"CLAB", tok::CURSOR, 708, WordGroup::command, "CLAB[(dx, dy)]", "Cursor nach links unten"},
    {"S-F1", tok::S_F1, 0, WordGroup::key, "S-F1", "Tastendruck S-F1 an KORV2D"},
    {"S-F7", tok::S_F7, 0, WordGroup::key, "S-F7", "Tastendruck S-F7 an KORV2D"},
};

}  // namespace dravo
