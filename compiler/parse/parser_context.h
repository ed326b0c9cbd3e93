// What the generated parser is handed: the compilation it reads tokens from
// and reports syntax errors to, and the code generator whose methods are the
// rules' actions.
#pragma once

#include "parse/parse_value.h"

namespace dravo {

struct Compilation;
class CodeGen;

struct ParserContext {
  Compilation& c;
  CodeGen& gen;
  TokenTexts texts{};
  bool line_ended = false;  // the last token handed over was EOL
};

// The token the scanner produced, translated for the parser, with its value
// and (where an action needs it later) its number or text.
int next_token(ParserContext& ctx, ParseValue& value);

void report_syntax_error(ParserContext& ctx, const char* message);

// Where the parser's trace goes (see set_parse_trace).
void parse_trace_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dravo

// The generated parser (Bison's yyparse under our prefix).
int dravo_yyparse(dravo::ParserContext& ctx);
