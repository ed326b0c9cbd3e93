// The index of a source: every token the scanner hands out, recorded as the
// parser takes it, and afterwards the names with their declarations and uses
// and the blocks with their lines, read from the tokens alone so that a
// source with errors is indexed as fully as one without.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "parse/compilation.h"
#include "unit/column_map.h"
#include "unit/compile_source.h"

namespace dravo {

class SymbolTable;

class IndexRecorder final : public TokenObserver {
 public:
  explicit IndexRecorder(const Diagnostics& diag) : diag_(diag) {}

  void token_taken(int32_t code, const Scanner& scanner) override;

  // The index, with the kinds the symbol table gave the names and the
  // columns of the source as given.
  SourceIndex build(SymbolTable& symbols, const ColumnMap& columns) const;

 private:
  struct Taken {
    int32_t code;
    int32_t line;
    int start;
    int end;
    std::string name;  // a name's text, in upper case
  };
  const Diagnostics& diag_;
  std::vector<Taken> taken_;
};

}  // namespace dravo
