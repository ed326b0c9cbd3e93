// What the generated parser is handed: the compilation it reads tokens from
// and reports syntax errors to, and the code generator whose methods are the
// rules' actions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// The scanner's data of the token just shifted, for the rules that are
// reduced before another token is read: a declared name, a number.
const char* scanned_word(const ParserContext& ctx);
int32_t scanned_int(const ParserContext& ctx);
double scanned_real(const ParserContext& ctx);

// A syntax error; expected: the names of the tokens the parser's state
// accepts (none when not known).
void report_syntax_error(ParserContext& ctx, const std::vector<std::string_view>& expected);

// Where the parser's trace goes (see set_parse_trace).
void parse_trace_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dravo

// The generated parser (Bison's yyparse under our prefix).
int dravo_yyparse(dravo::ParserContext& ctx);
