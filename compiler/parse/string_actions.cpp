// String operands and the functions of strings. A string expression always
// ends up in a STRING variable or a STRING temporary.
#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/code_gen.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

constexpr int32_t int_format_kind = 1;
constexpr int32_t real_format_kind = 2;

}  // namespace

// SETSTR of a literal, or of a format, into a new STRING temporary. The text
// is the one carried with the token, whatever the scanner read since.
int32_t CodeGen::set_string(TokenText literal) {
  const int32_t t = c_.symbols.alloc_temp(kind::STRING);
  c_.writer.emit_string(op::SETSTR, t, literal.length, literal.text);
  return t;
}

// string_expr: GETSTRING '(' PARAMNAME ')'   RULE 196
int32_t CodeGen::getstring(int32_t code) {
  if (code < 1) {
    report(err::unknown_parameter);
    return 0;
  }
  if (c_.defs.parameter_type(code) != param::TEXT) {
    report(err::numeric_parameter);
    return 0;
  }
  const int32_t t = c_.symbols.alloc_temp(kind::STRING);
  c_.writer.emit3(op::GETPTX, t, code);
  return t;
}

// string_expr: STRING   RULE 197
int32_t CodeGen::string_literal(TokenText literal) { return set_string(literal); }

// number_format: INTFORMAT   RULE 47
void CodeGen::int_format() { format_kind_ = int_format_kind; }

// number_format: REALFORMAT   RULE 48
void CodeGen::real_format() { format_kind_ = real_format_kind; }

// string_expr: VARTEXT '(' real_expr ',' number_format ')'   RULE 198
// The temporary first holds the format text and then receives the result.
int32_t CodeGen::vartext(int32_t x, TokenText format) {
  const int32_t t = set_string(format);
  const int32_t opcode = format_kind_ == int_format_kind ? op::VARITXT : op::VARFTXT;
  c_.writer.emit4(opcode, t, x, t);
  return t;
}

// string_expr: EINTEXT '(' STRING ')'   RULE 199
// One temporary holds the prompt and then the text entered.
int32_t CodeGen::eintext(TokenText prompt) {
  const int32_t t = set_string(prompt);
  c_.writer.emit3(op::EINTEXT, t, t);
  return t;
}

// function_call: FONTNUMMER '(' string_expr ')'   RULE 148 (INTEGER result)
// function_call: LTYPNUMMER '(' string_expr ')'   RULE 149 (INTEGER)
// function_call: STRLEN '(' string_expr ')'       RULE 151 (INTEGER)
// function_call: TEXTLAENGE '(' string_expr ')'   RULE 152 (DOUBLE)
int32_t CodeGen::string_function(int32_t opcode, int32_t result_kind, int32_t s) {
  const int32_t t = c_.symbols.alloc_temp(result_kind);
  c_.writer.emit3(opcode, t, s);
  return t;
}

// function_call: STRCMP '(' string_expr ',' string_expr ')'   RULE 150
int32_t CodeGen::string_compare(int32_t s, int32_t u) {
  const int32_t t = c_.symbols.alloc_temp(kind::INTEGER);
  c_.writer.emit4(op::STRCMP, t, s, u);
  return t;
}

}  // namespace dravo
