// Compiling a macro source held in memory: the compiler as a library.
//
// compile_source() runs the whole compilation (preparation, scanner, parser,
// writers, listing) on a source given as bytes, against a loaded definition
// file, and returns everything it found as data: the diagnostics dravomac
// would print, the compiled bytes and listing, and an index of the source for
// editors. It touches no file and no global state, so several compilations
// may run one after another or on different threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/definition_file.h"

namespace dravo {

// Positions are in the source as given: line from 1, column from 0 in bytes
// of that line, length in bytes. column is -1 where the compiler does not
// know the token (then the whole line is meant).
struct SourceSpan {
  int32_t line = 0;
  int32_t column = -1;
  int32_t length = 0;
};

enum class DiagnosticKind {
  numbered_error,  // " Fehler N in Zeile L: TEXT"
  syntax_error,    // " Syntax - Fehler in Zeile L "
  fatal,           // "ERROR: ..." and other lines that end the run
  string_header,   // messages of the string-definition header
};

struct Diagnostic {
  DiagnosticKind kind;
  int32_t number = 0;  // the error number; 0 where there is none
  SourceSpan where;    // where.line as dravomac prints it
  std::string text;    // the German text alone (for a numbered error its TEXT)
  std::string console; // the exact line(s) dravomac prints, with line end
};

enum class TokenClass {
  keyword,
  integer_variable,
  double_variable,
  point_variable,
  character_variable,
  label,
  macro_name,
  number,
  string,
  comment,
  menu_name,       // #NAME
  parameter_name,  // $NAME
  operator_,
  other,
};

struct SourceToken {
  SourceSpan span;
  TokenClass token_class;
  int32_t code;  // the scanner's token code (lex/tokens.h)
};

enum class NameKind { macro, integer, double_, point, character, label };

struct DeclaredName {
  std::string name;         // as declared (upper-cased as the compiler keeps it)
  NameKind kind;
  SourceSpan declaration;   // a label: where it is placed (MARKE line)
  std::vector<SourceSpan> references;  // every other use, incl. GOTO before placing
};

enum class BlockKind { if_block, while_block, repeat_block, menu_block, string_header, macro };

struct SourceBlock {
  BlockKind kind;
  int32_t first_line = 0;
  int32_t last_line = 0;   // the closing line; 0 when never closed
  int32_t else_line = 0;   // IF with ELSE: the ELSE line
};

struct SourceIndex {
  std::vector<SourceToken> tokens;   // in source order
  std::vector<DeclaredName> names;
  std::vector<SourceBlock> blocks;
};

struct CompileResult {
  std::vector<Diagnostic> diagnostics;   // in the order dravomac prints them
  std::vector<uint8_t> compiled;          // header and instructions, no dialog block
  std::string listing;                    // what KORV2D.INT would hold
  bool mbe = false;
  int exit_status = 0;                    // what dravomac would return
  SourceIndex index;                      // complete also when there are errors
};

CompileResult compile_source(std::string_view source, const DefinitionFile& definitions);

}  // namespace dravo
