// The run-wide state of one compilation, built by the driver once its files
// are open and handed to the parser and its actions.
#pragma once

#include <cstdio>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "lex/jump_marks.h"
#include "lex/scanner.h"
#include "lex/symbol_table.h"
#include "output/code_writer.h"

namespace dravo {

// Told of every token the parser takes, with the scanner that read it (its
// token's place and texts), for an index of the source. A run without one
// pays a null test per token.
class TokenObserver {
 public:
  virtual void token_taken(int32_t code, const Scanner& scanner) = 0;

 protected:
  ~TokenObserver() = default;
};

struct Compilation {
  // prepared: "$$$.M2S" positioned at its start; compiled: "$$$.M2E" after
  // its Kennung; out: the console's output stream (stdout in the program).
  Compilation(Diagnostics& diag, DefinitionFile& defs, std::FILE* prepared, std::FILE* compiled,
              std::FILE* out)
      : diag(diag),
        defs(defs),
        writer(compiled, diag),
        symbols(diag, writer),
        marks(symbols, writer, diag),
        scanner(prepared, symbols, defs, diag),
        out(out) {
    symbols.attach_marks(&marks);
  }

  Diagnostics& diag;
  DefinitionFile& defs;
  CodeWriter writer;
  SymbolTable symbols;
  JumpMarks marks;
  Scanner scanner;
  std::FILE* out;
  TokenObserver* token_observer = nullptr;
};

}  // namespace dravo
