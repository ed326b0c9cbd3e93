// Declaration sections, declared names, the end of the declaration part, and
// the checked variables of expressions.
#include "parse/code_gen.h"

#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

// The error of a section that opens too late, by kind.
constexpr int32_t section_error(int32_t kind) {
  switch (kind) {
    case kind::INTEGER: return err::integer_section;
    case kind::DOUBLE: return err::double_section;
    case kind::PUNKT: return err::point_section;
    case kind::STRING: return err::string_section;
    default: return err::label_section;
  }
}

}  // namespace

void CodeGen::report(int32_t error) { c_.diag.report_error(error); }

// Each kind's temporaries open its block, so they are registered at the
// first section of that kind or of a later one, and at the latest when the
// declarations end.
void CodeGen::add_missing_temporaries(int32_t up_to_kind) {
  for (int32_t k = kind::INTEGER; k <= up_to_kind; ++k) {
    if (section_ < k) c_.symbols.add_temporaries(k);
  }
}

// int_section: (empty)      RULE 21
// double_section: (empty)   RULE 23
// point_section: (empty)    RULE 25
// string_section: (empty)   RULE 27
// label_section: (empty)    RULE 29
// Sections come in the order INTEGER, DOUBLE, PUNKT, CHARACTER, MARKE, may
// repeat, and end with the first statement.
void CodeGen::open_section(int32_t kind) {
  if (section_ > kind) {
    report(section_error(kind));
    return;
  }
  add_missing_temporaries(kind);
  declaration_kind_ = kind;
  section_ = kind;
}

// name_list: name_list IDENT       RULE 31
// name_list: name_list ',' IDENT   RULE 32
// A refused section's names still go in, with the kind of the last section
// opened, or as INTEGER when none was: kind 0 would enter them among the
// keywords and shift every later number.
void CodeGen::declare_name(int32_t ident_number, const char* name) {
  if (ident_number != 0) {
    report(err::declared_twice);
    return;
  }
  const int32_t kind = declaration_kind_ != 0 ? declaration_kind_ : kind::INTEGER;
  c_.symbols.sym_insert(name, kind);
}

// trailer_close, close_simple, close_zoom, close_control, close_label: (empty)
// RULES 10, 35, 37, 39, 165 (and a menu beginning)
void CodeGen::close_declarations() {
  if (section_ == declarations_closed) return;
  add_missing_temporaries(kind::MARKE);
  SymbolTable& symbols = c_.symbols;
  CodeWriter& out = c_.writer;
  out.emit3(op::INTOA, symbols.kind_base(kind::INTEGER), symbols.kind_count(kind::INTEGER));
  out.emit3(op::DBLOA, symbols.kind_base(kind::DOUBLE), symbols.kind_count(kind::DOUBLE));
  out.emit3(op::PKTOA, symbols.kind_base(kind::PUNKT), symbols.kind_count(kind::PUNKT));
  out.emit3(op::STROA, symbols.kind_base(kind::STRING), symbols.kind_count(kind::STRING));
  section_ = declarations_closed;
}

int32_t CodeGen::checked_variable(int32_t number, int32_t kind, int32_t wrong_kind_error) {
  if (number == 0) {
    report(err::not_declared);
  } else if (c_.symbols.sym_kind(number) != kind) {
    report(wrong_kind_error);
  }
  return number;
}

// point_var: IDENT   RULE 194
int32_t CodeGen::point_variable(int32_t number) {
  return checked_variable(number, kind::PUNKT, err::not_point);
}

// double_var: IDENT   RULE 201
int32_t CodeGen::double_variable(int32_t number) {
  return checked_variable(number, kind::DOUBLE, err::not_double);
}

// int_var: IDENT   RULE 202
int32_t CodeGen::int_variable(int32_t number) {
  return checked_variable(number, kind::INTEGER, err::not_integer);
}

// num_var: IDENT   RULE 203
int32_t CodeGen::num_variable(int32_t number) {
  if (number == 0) {
    report(err::not_declared);
    return number;
  }
  const int32_t kind = c_.symbols.sym_kind(number);
  if (kind != kind::INTEGER && kind != kind::DOUBLE) report(err::not_numeric);
  return number;
}

}  // namespace dravo
