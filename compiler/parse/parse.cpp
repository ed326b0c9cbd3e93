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

int32_t TokenTexts::keep(const char* text, std::size_t length) {
  if (length >= size - used_) return -1;
  char* kept = pool_ + used_;
  std::memcpy(kept, text, length);
  kept[length] = '\0';
  const auto offset = static_cast<int32_t>(used_);
  used_ += length + 1;
  return offset;
}

int next_token(ParserContext& ctx, ParseValue& value) {
  Scanner& scanner = ctx.c.scanner;
  const int32_t code = scanner.scan_token();
  ctx.texts.next_token(ctx.line_ended);
  ctx.line_ended = code == tok::EOL;
  value.value = scanner.token_value();
  value.kept = -1;
  switch (code) {
    case tok::STRING:
    case tok::INTFORMAT:
    case tok::REALFORMAT:
      value.kept = ctx.texts.keep(scanner.string_text(), static_cast<std::size_t>(value.value));
      break;
    case parser_error_token: return undefined_token;
    default: break;
  }
  ctx.gen.token_taken(code);
  return code;
}

const char* scanned_word(const ParserContext& ctx) { return ctx.c.scanner.word_text(); }
int32_t scanned_int(const ParserContext& ctx) { return ctx.c.scanner.int_value(); }
double scanned_real(const ParserContext& ctx) { return ctx.c.scanner.real_value(); }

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
