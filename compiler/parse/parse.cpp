#include "parse/parse.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "driver/compilation.h"
#include "lex/tokens.h"
#include "parse/code_gen.h"
#include "parse/parser_context.h"

extern int dravo_yydebug;

namespace dravo {

namespace {

std::FILE* trace_stream = nullptr;

// Bison's own code for its error token; a scanner code equal to it would
// bypass the syntax-error report.
constexpr int32_t parser_error_token = 256;
constexpr int32_t undefined_token = 257;

}  // namespace

const char* TokenTexts::keep(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length >= size - used_) return "";
  char* kept = pool_ + used_;
  std::memcpy(kept, text, length + 1);
  used_ += length + 1;
  return kept;
}

int next_token(ParserContext& ctx, ParseValue& value) {
  Scanner& scanner = ctx.c.scanner;
  const int32_t code = scanner.scan_token();
  ctx.texts.next_token(ctx.line_ended);
  ctx.line_ended = code == tok::EOL;
  value.value = scanner.token_value();
  value.text = "";
  switch (code) {
    case tok::INTNUM: value.int_value = scanner.int_value(); break;
    case tok::REALNUM: value.real_value = scanner.real_value(); break;
    case tok::IDENT: value.text = ctx.texts.keep(scanner.word_text()); break;
    case tok::STRING:
    case tok::INTFORMAT:
    case tok::REALFORMAT: value.text = ctx.texts.keep(scanner.string_text()); break;
    case parser_error_token: return undefined_token;
    default: break;
  }
  ctx.gen.token_taken(code);
  return code;
}

void report_syntax_error(ParserContext& ctx, const char* message) {
  ctx.c.diag.report_syntax_error(message);
}

void parse_trace_print(const char* format, ...) {
  if (trace_stream == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(trace_stream, format, arguments);
  va_end(arguments);
}

void set_parse_trace(std::FILE* stream) {
  trace_stream = stream;
  dravo_yydebug = stream != nullptr;
}

int parse(Compilation& c) {
  CodeGen gen(c);
  ParserContext ctx{c, gen};
  return dravo_yyparse(ctx);
}

}  // namespace dravo
