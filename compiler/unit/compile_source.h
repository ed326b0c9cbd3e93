// Compiling a macro source held in memory: the compiler as a library.
//
// compile_source() runs the whole compilation (preparation, scanner, parser,
// writers, listing) on a source given as bytes, against a loaded definition
// file, and returns everything it found as data: the diagnostics dravomac
// would print, the compiled bytes and the listing, and an index of the
// source for editors. It touches no file, no working directory and no state
// shared between compilations, so compilations may run on several threads at
// once. A compilation that ends early (the error limit, a malformed string
// header) ends there and returns what it found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/definition_file.h"

namespace dravo {

// A place in the source as given: line from 1, column from 0 in bytes of
// that line (before any "@n" reference is expanded), length in bytes.
// column is -1 where the place is only known by its line.
struct SourceSpan {
  int32_t line = 0;
  int32_t column = -1;
  int32_t length = 0;

  bool operator==(const SourceSpan&) const = default;
};

enum class DiagnosticKind {
  numbered_error,  // " Fehler N in Zeile L: TEXT"
  syntax_error,    // " Syntax - Fehler in Zeile L "
  fatal,           // the error limit's abort, a failed stream ("ERROR: ...")
  string_header,   // a message of the string-definition header or a reference
};

struct Diagnostic {
  DiagnosticKind kind = DiagnosticKind::numbered_error;
  int32_t number = 0;     // the error number; 0 where there is none
  // The token the diagnostic concerns where the compiler knows it, else the
  // printed line (0: none printed). A numbered error reported once the
  // parser has read past the line's end is printed with the next line; its
  // token is still the one on the line before.
  SourceSpan where;
  int32_t printed_line = 0;  // the line dravomac prints (0: none)
  std::string text;       // the German text alone, its lines joined by a blank
  // (A reference to an undefined string stands on its "@n".)
  std::string console;    // exactly what dravomac prints for it
  // A syntax error's tokens the parser expected, in words ("ENDIF oder
  // ELSE"); empty when they are not known or too many to help.
  std::string expected;
  bool ends_compilation = false;
};

enum class TokenClass {
  keyword,
  integer_variable,
  double_variable,
  point_variable,
  character_variable,
  label,
  macro_name,
  undeclared_name,    // a name no declaration gave a kind
  number,
  string,
  format,             // "(I5)", "(F8.3)"
  comment,            // from "//" to the line's end
  string_definition,  // a whole line of the string-definition header
  menu_name,          // #NAME
  parameter_name,     // $NAME
  operator_,          // punctuation, comparisons, ".X"
};

struct SourceToken {
  SourceSpan span;
  TokenClass token_class = TokenClass::keyword;
  int32_t code = 0;  // the scanner's token code (a character below 256)
};

enum class NameKind { macro, integer, double_, point, character, label, undeclared };

struct DeclaredName {
  std::string name;                    // in upper case, as the compiler keeps it
  NameKind kind = NameKind::undeclared;
  SourceSpan declaration;              // line 0 for an undeclared name
  SourceSpan placement;                // a label's "NAME:" (line 0 when never placed)
  std::vector<SourceSpan> references;  // every other use, in source order
};

enum class BlockKind { macro, menu, if_block, while_block, repeat_block, string_header };

struct SourceBlock {
  BlockKind kind = BlockKind::macro;
  int32_t first_line = 0;
  int32_t last_line = 0;  // the closing line; 0 when never closed
  int32_t else_line = 0;  // an IF's ELSE line, 0 when none
};

// A string of the string-definition header.
struct StringDefinition {
  int32_t number = 0;
  int32_t line = 0;  // the header line that defines it (the first one)
};

// A reference "@n" after the header; the source preparation replaces it by
// the string's text.
struct StringReference {
  SourceSpan span;            // the "@n" as the source has it
  int32_t number = 0;
  int32_t definition_line = 0;  // 0: no header line defines it
};

struct SourceIndex {
  std::vector<SourceToken> tokens;  // in source order
  std::vector<DeclaredName> names;  // in order of first appearance
  std::vector<SourceBlock> blocks;  // in order of their first lines
  std::vector<StringDefinition> string_definitions;  // in their order
  std::vector<StringReference> string_references;    // in source order
};

struct CompileResult {
  std::vector<Diagnostic> diagnostics;  // in the order dravomac prints them
  // The header and the instruction stream (no dialog block), as far as they
  // were written: the compiled macro when exit_status is 0.
  std::string compiled;
  std::string listing;    // what KORV2D.INT would hold (when asked for)
  bool mbe = false;       // the macro needs the ".MBE" variant
  int exit_status = 0;    // what dravomac would return
  std::string console_out;  // dravomac's standard output, but for the dialog line
  std::string console_err;  // dravomac's standard error
  SourceIndex index;        // empty unless asked for; complete also with errors
};

struct CompileOptions {
  bool index = false;   // the index of the source (a record per token)
  bool listing = true;  // the listing (about three times the compiled macro's size)
};

CompileResult compile_source(std::string_view source, const DefinitionFile& definitions,
                             CompileOptions options = {});

}  // namespace dravo
