// The 113 keywords of the macro language, registered in the symbol table with
// their token codes as kinds (symbol numbers 1 to 113).
#pragma once

#include <cstdint>

namespace dravo {

class SymbolTable;

struct Keyword {
  const char* name;
  int32_t token;
};

// In registration order; keyword_table()[i] gets symbol number i + 1.
const Keyword* keyword_table();
constexpr int keyword_count = 113;

void register_keywords(SymbolTable& symbols);

}  // namespace dravo
