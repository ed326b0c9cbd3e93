#include "parse/parse.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "parse/compilation.h"
#include "parse/expected_tokens.h"
#include "parse/code_gen.h"
#include "parse/parser_context.h"

extern int dravo_yydebug;

namespace dravo {

namespace {

// Each thread's compilations trace to their own stream.
thread_local std::FILE* trace_stream = nullptr;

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

const char* scanned_word(const ParserContext& ctx) { return ctx.c.scanner.word_text(); }
int32_t scanned_int(const ParserContext& ctx) { return ctx.c.scanner.int_value(); }
double scanned_real(const ParserContext& ctx) { return ctx.c.scanner.real_value(); }

void report_syntax_error(ParserContext& ctx, const std::vector<std::string_view>& expected) {
  ctx.c.diag.report_syntax_error(expected_text(expected).c_str());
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
