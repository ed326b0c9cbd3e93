// The hand-over of every token from the scanner to the parser. Only the
// generated parser includes it, so that it is compiled into the parser's
// loop: it runs once per token.
#pragma once

#include <cstddef>
#include <cstdint>

#include "parse/compilation.h"
#include "lex/tokens.h"
#include "parse/code_gen.h"
#include "parse/parser_context.h"

namespace dravo {

namespace handover {

// Bison's own code for its error token; a scanner code equal to it would
// bypass the syntax-error report.
constexpr int32_t parser_error_token = 256;
constexpr int32_t undefined_token = 257;

}  // namespace handover

// A literal's or format's length shares its stack entry with its text's place.
static_assert(Scanner::string_size <= ParseValue::text_length_limit);

// The token the scanner produced, translated for the parser, with its value
// and (for a literal or a format, whose rule may be reduced later) its text.
inline int next_token(ParserContext& ctx, ParseValue& value) {
  Scanner& scanner = ctx.c.scanner;
  const int32_t code = scanner.scan_token();
  if (ctx.c.token_observer != nullptr) ctx.c.token_observer->token_taken(code, scanner);
  ctx.texts.next_token(ctx.line_ended);
  ctx.line_ended = code == tok::EOL;
  value.value = scanner.token_value();
  switch (code) {
    case tok::STRING:
    case tok::INTFORMAT:
    case tok::REALFORMAT:
      value = ParseValue::with_text(
          value.value, ctx.texts.keep(scanner.string_text(), static_cast<std::size_t>(value.value)));
      break;
    case handover::parser_error_token: return handover::undefined_token;
    default: break;
  }
  ctx.gen.token_taken(code);
  return code;
}

}  // namespace dravo
