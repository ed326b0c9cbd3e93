// Assignments to variables, point components and system parameters. Most
// give their temporaries back at the end; where one does not, the next
// statement starts with them still allocated.
#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/code_gen.h"
#include "parse/error_numbers.h"

namespace dravo {

// simple_statement: num_var '=' expr   RULE 49
// The value is converted to the variable's kind before the assignment.
void CodeGen::assign_number(int32_t v, int32_t x) {
  SymbolTable& symbols = c_.symbols;
  switch (symbols.sym_kind(v)) {
    case kind::INTEGER: c_.writer.emit3(op::ASSINT, v, symbols.to_int(x)); break;
    case kind::DOUBLE: c_.writer.emit3(op::ASSDBL, v, symbols.to_real(x)); break;
    default: report(err::unknown_type); break;
  }
  symbols.reset_temps();
}

// simple_statement: string_var '=' string_expr   RULE 50
void CodeGen::assign_string(int32_t v, int32_t s) {
  c_.writer.emit3(op::STRCPY, v, s);
  c_.symbols.reset_temps();
}

// simple_statement: string_var '=' PARAMNAME   RULE 51 (no reset)
void CodeGen::assign_text_parameter(int32_t v, int32_t code) {
  if (code < 1) {
    report(err::unknown_parameter);
  } else if (c_.defs.parameter_type(code) == param::TEXT) {
    c_.writer.emit3(op::GETPTX, v, code);
  } else {
    report(err::numeric_parameter);
  }
}

// simple_statement: point_x '=' real_expr   RULE 52 (component 1; point_y 53: 2, point_z 54: 3)
void CodeGen::assign_component(int32_t point, int32_t component, int32_t x) {
  c_.writer.emit4(op::SETPKO, point, component, x);
  c_.symbols.reset_temps();
}

// simple_statement: PARAMNAME '=' real_expr   RULE 55
void CodeGen::set_parameter(int32_t code, int32_t x) {
  if (code < 1) {
    report(err::unknown_parameter);
  } else {
    const int32_t type = c_.defs.parameter_type(code);
    if (type == param::INTEGER || type == param::DOUBLE) {
      c_.writer.emit3(op::SETPAR, code, x);
    } else {
      report(err::text_parameter);
    }
  }
  c_.symbols.reset_temps();
}

// simple_statement: PARAMNAME '=' string_expr   RULE 56 (reset only once written)
void CodeGen::set_text_parameter(int32_t code, int32_t s) {
  if (code < 1) {
    report(err::text_outside_text_menu);
  } else if (c_.defs.parameter_type(code) == param::TEXT) {
    c_.writer.emit3(op::SETPTX, code, s);
    c_.symbols.reset_temps();
  } else {
    report(err::numeric_parameter);
  }
}

}  // namespace dravo
