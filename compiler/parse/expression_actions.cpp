// Arithmetic and logical expressions, literals, point components, system
// parameters as values, and the numeric built-in functions. Every value ends
// up in a variable or a temporary; a failed check yields 0, which no operand
// ever is.
#include <cstdio>

#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/code_gen.h"
#include "parse/error_numbers.h"

namespace dravo {

// int_expr: expr   RULE 175
int32_t CodeGen::int_operand(int32_t x) { return c_.symbols.to_int(x); }

// real_expr: expr   RULE 176
int32_t CodeGen::real_operand(int32_t x) { return c_.symbols.to_real(x); }

// expr: expr '+' expr              RULE 177 (likewise '-' 178, '*' 179, '/' 180)
// bool_expr: bool_expr OR bool_expr  RULE 168 (likewise AND 169)
// bool_expr: expr RELOP expr       RULE 172
// Two INTEGER operands take the integer variant of the operation.
int32_t CodeGen::binary_op(int32_t opcode, int32_t left, int32_t right) {
  return c_.symbols.typed_op(opcode, left, right);
}

// The operand is given back first, so the result usually takes its place.
int32_t CodeGen::unary_typed(int32_t x, int32_t int_opcode, int32_t double_opcode) {
  SymbolTable& symbols = c_.symbols;
  symbols.release_temp(x);
  switch (symbols.sym_kind(x)) {
    case kind::INTEGER: {
      const int32_t t = symbols.alloc_temp(kind::INTEGER);
      c_.writer.emit3(int_opcode, t, x);
      return t;
    }
    case kind::DOUBLE: {
      const int32_t t = symbols.alloc_temp(kind::DOUBLE);
      c_.writer.emit3(double_opcode, t, x);
      return t;
    }
    default:
      report(err::unknown_type);
      return 0;
  }
}

// expr: '-' expr   RULE 182
int32_t CodeGen::negate(int32_t x) { return unary_typed(x, op::UMINI, op::UMIN); }

// bool_expr: NOT bool_expr   RULE 170
int32_t CodeGen::logical_not(int32_t x) { return unary_typed(x, op::NOTI, op::NOT); }

// expr: REALNUM   RULE 183
int32_t CodeGen::real_literal(double value) {
  const int32_t t = c_.symbols.alloc_temp(kind::DOUBLE);
  c_.writer.emit_double(op::SETDBL, t, value);
  return t;
}

// expr: INTNUM   RULE 184
int32_t CodeGen::int_literal(int32_t value) {
  const int32_t t = c_.symbols.alloc_temp(kind::INTEGER);
  c_.writer.emit3(op::SETINT, t, value);
  return t;
}

// bool_expr: TRUE    RULE 173 (0)
// bool_expr: FALSE   RULE 174 (1)
// Conditions count 0 as true, so that JMP1 skips a block whose condition is
// false.
int32_t CodeGen::logical_constant(int32_t value) { return int_literal(value); }

// expr: point_x   RULE 187 (component 1; point_y 188: 2, point_z 189: 3)
int32_t CodeGen::point_component(int32_t point, int32_t component) {
  const int32_t t = c_.symbols.alloc_temp(kind::DOUBLE);
  c_.writer.emit4(op::GETPKO, t, point, component);
  return t;
}

// expr: PARAMNAME   RULE 190
// The host hands every numeric parameter over as a DOUBLE; an integer one is
// converted back at once.
int32_t CodeGen::parameter_value(int32_t code) {
  if (code < 1) {
    report(err::unknown_parameter);
    return 0;
  }
  SymbolTable& symbols = c_.symbols;
  const int32_t type = c_.defs.parameter_type(code);
  if (type == param::INTEGER) {
    const int32_t d = symbols.alloc_temp(kind::DOUBLE);
    c_.writer.emit3(op::ASSPAR, d, code);
    symbols.release_temp(d);
    return symbols.to_int(d);
  }
  if (type == param::DOUBLE) {
    const int32_t t = symbols.alloc_temp(kind::DOUBLE);
    c_.writer.emit3(op::ASSPAR, t, code);
    return t;
  }
  std::fprintf(c_.out, " $1: %ld, paramtyp: %d\n", static_cast<long>(code), static_cast<int>(type));
  std::fflush(c_.out);
  report(err::text_parameter);
  return 0;
}

// function_call: WURZEL '(' real_expr ')'   RULE 133 (SQRT)
// function_call: ACOS '(' real_expr ')'     RULES 140 to 145: ACOS, ASIN, ATAN, COS, SIN, TAN
int32_t CodeGen::real_function(int32_t opcode, int32_t x) {
  c_.symbols.release_temp(x);
  const int32_t t = c_.symbols.alloc_temp(kind::DOUBLE);
  c_.writer.emit3(opcode, t, x);
  return t;
}

// function_call: POT '(' real_expr ',' real_expr ')'   RULE 134
// Released in the order written: the second is then no longer the newest
// temporary and stays allocated, so the result does not overwrite it.
int32_t CodeGen::power(int32_t x, int32_t y) {
  SymbolTable& symbols = c_.symbols;
  symbols.release_temp(x);
  symbols.release_temp(y);
  const int32_t t = symbols.alloc_temp(kind::DOUBLE);
  c_.writer.emit4(op::POT, t, x, y);
  return t;
}

// The value of a numeric x as target_kind: x itself when it has that kind,
// else converted by opcode into a new temporary.
int32_t CodeGen::numeric_as(int32_t target_kind, int32_t opcode, int32_t x) {
  const int32_t kind = c_.symbols.sym_kind(x);
  if (kind == target_kind) return x;
  if (kind != kind::INTEGER && kind != kind::DOUBLE) {
    report(err::unknown_type);
    return 0;
  }
  c_.symbols.release_temp(x);
  const int32_t t = c_.symbols.alloc_temp(target_kind);
  c_.writer.emit3(opcode, t, x);
  return t;
}

// function_call: DBLE '(' expr ')'   RULE 135
int32_t CodeGen::dble(int32_t x) { return numeric_as(kind::DOUBLE, op::TODBL, x); }

// function_call: INT '(' expr ')'   RULE 136
int32_t CodeGen::int_part(int32_t x) { return numeric_as(kind::INTEGER, op::TOINT, x); }

// function_call: ABS '(' expr ')'   RULE 139
// The result has the operand's kind, allocated before the kind is tested.
int32_t CodeGen::absolute(int32_t x) {
  SymbolTable& symbols = c_.symbols;
  symbols.release_temp(x);
  const int32_t kind = symbols.sym_kind(x);
  const int32_t t = symbols.alloc_temp(kind);
  switch (kind) {
    case kind::INTEGER: c_.writer.emit3(op::ABS_INT, t, x); return t;
    case kind::DOUBLE: c_.writer.emit3(op::ABS_DBL, t, x); return t;
    default: report(err::unknown_type); return 0;
  }
}

// function_call: DISTANZ '(' point_var ',' point_var ')'   RULE 137 (DIST)
// function_call: WINKEL '(' point_var ',' point_var ')'    RULE 138 (WINK)
int32_t CodeGen::two_point_function(int32_t opcode, int32_t p, int32_t q) {
  const int32_t t = c_.symbols.alloc_temp(kind::DOUBLE);
  c_.writer.emit4(opcode, t, p, q);
  return t;
}

// function_call: DISTPG '(' point_var ',' point_var ',' point_var ')'    RULE 146
// function_call: IRECHTS '(' point_var ',' point_var ',' point_var ')'   RULE 147
// Five words: the writer of four, then the third point alone.
int32_t CodeGen::three_point_function(int32_t opcode, int32_t result_kind, int32_t p,
                                      int32_t q, int32_t r) {
  const int32_t t = c_.symbols.alloc_temp(result_kind);
  c_.writer.emit4(opcode, t, p, q);
  c_.writer.emit1(r);
  return t;
}

}  // namespace dravo
