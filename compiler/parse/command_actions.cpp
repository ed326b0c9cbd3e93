// Keys, cursor and zoom statements, and the commands with their operands.
//
// A command that takes a text literal (a prompt, a key, a line's text) first
// puts it into a STRING temporary with SETSTR, then names that temporary.
// Commands that move a value between the macro and the host program carry a
// type word telling what the other operand is.
#include <array>
#include <cstddef>

#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/code_gen.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

// The type words of GETVOR, PUTVOR, GETBLOCV and PUTBLOCV.
namespace type_word {
constexpr int32_t INTEGER = 1, DOUBLE = 2, PARAMETER = 3, STRING = 4, PUNKT = 5;
}

// The type word of a numeric variable; 0 for any other kind.
int32_t numeric_type_word(const SymbolTable& symbols, int32_t v) {
  switch (symbols.sym_kind(v)) {
    case kind::INTEGER: return type_word::INTEGER;
    case kind::DOUBLE: return type_word::DOUBLE;
    default: return 0;
  }
}

// The instructions of two operands that end their statement.
void emit_and_reset(Compilation& c, int32_t opcode, int32_t a, int32_t b) {
  c.writer.emit3(opcode, a, b);
  c.symbols.reset_temps();
}

bool is_kind(const SymbolTable& symbols, int32_t v, int32_t wanted) {
  return symbols.sym_kind(v) == wanted;
}

// The longest instruction: CUTKK's opcode, eight points and the result.
constexpr std::size_t longest_instruction_words = 10;

// Writes one instruction given as its words. The writers take at most four
// words a call: a leading emit4 where the count leaves one over, then threes.
void emit_words(CodeWriter& out, const int32_t* words, std::size_t count) {
  std::size_t at = 0;
  if (count % 3 == 1 && count >= 4) {
    out.emit4(words[0], words[1], words[2], words[3]);
    at = 4;
  }
  for (; at + 3 <= count; at += 3) out.emit3(words[at], words[at + 1], words[at + 2]);
  for (; at < count; ++at) out.emit1(words[at]);
}

// command: GETINIT '(' STRING ',' num_var ')'   RULE 91
// command: PUTINIT '(' STRING ',' num_var ')'   RULE 94
// The key is written before the variable's kind is looked at.
void init_variable(Compilation& c, CodeGen& gen, int32_t opcode, TokenText key,
                   int32_t v) {
  const int32_t t = gen.string_literal(key);
  const int32_t type = numeric_type_word(c.symbols, v);
  if (type == 0) {
    c.diag.report_error(err::unknown_type);
  } else {
    c.writer.emit4(opcode, t, type, v);
  }
  c.symbols.reset_temps();
}

// command: GETINIT '(' STRING ',' PARAMNAME ')'   RULE 92
// command: PUTINIT '(' STRING ',' PARAMNAME ')'   RULE 95
// An unknown parameter writes nothing, and then nothing is given back.
void init_parameter(Compilation& c, CodeGen& gen, int32_t opcode, TokenText key,
                    int32_t code) {
  if (code < 1) {
    c.diag.report_error(err::unknown_parameter);
    return;
  }
  c.writer.emit4(opcode, gen.string_literal(key), type_word::PARAMETER, code);
  c.symbols.reset_temps();
}

// command: GETINIT '(' STRING ',' string_var ')'   RULE 93
// command: PUTINIT '(' STRING ',' string_var ')'   RULE 96
void init_string(Compilation& c, CodeGen& gen, int32_t opcode, TokenText key,
                 int32_t s) {
  c.writer.emit4(opcode, gen.string_literal(key), type_word::STRING, s);
  c.symbols.reset_temps();
}

// command: GETBLOCVAR '(' int_expr ',' num_var ')'   RULE 106
// command: PUTBLOCVAR '(' int_expr ',' num_var ')'   RULE 109
void block_variable(Compilation& c, int32_t opcode, int32_t i, int32_t v) {
  const int32_t type = numeric_type_word(c.symbols, v);
  if (type == 0) {
    c.diag.report_error(err::unknown_type);
  } else {
    c.writer.emit4(opcode, type, i, v);
  }
  c.symbols.reset_temps();
}

// command: GETBLOCSTRING '(' int_expr ',' string_var ')'   RULE 107
// command: PUTBLOCSTRING '(' int_expr ',' string_var ')'   RULE 110
void block_string(Compilation& c, int32_t opcode, int32_t i, int32_t s) {
  c.writer.emit4(opcode, type_word::STRING, i, s);
  c.symbols.reset_temps();
}

// command: GETBLOCPKT '(' int_expr ',' point_var ')'   RULE 108
// command: PUTBLOCPKT '(' int_expr ',' point_var ')'   RULE 111
// An undeclared point (already reported) writes nothing and gives nothing back.
void block_point(Compilation& c, int32_t opcode, int32_t i, int32_t p) {
  if (p == 0) {
    c.diag.report_error(err::unknown_parameter);
    return;
  }
  c.writer.emit4(opcode, type_word::PUNKT, i, p);
  c.symbols.reset_temps();
}

// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr ',' int_expr   RULE 205
// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr   RULE 206
// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' string_var ',' int_expr   RULE 207
// The line's text, then the field that shows the variable. A numeric variable
// must be of the kind its format (width and digits, or width alone) fits.
void window_line(Compilation& c, CodeGen& gen, int32_t i, TokenText text) {
  c.writer.emit3(op::MWZEIL1, i, gen.string_literal(text));
}

}  // namespace

// simple_statement: CURSOR '(' real_expr ',' real_expr ')'   RULE 57
// The cursor word's value is its instruction (CRECHT .. CLAB).
void CodeGen::cursor_move(int32_t opcode, int32_t x, int32_t y) {
  emit_and_reset(c_, opcode, x, y);
}

// simple_statement: CURSOR   RULE 58
void CodeGen::cursor_key(int32_t opcode) { c_.writer.emit3(opcode, 0, 0); }

// simple_statement: CSDOPP   RULE 59     simple_statement: CSHALB   RULE 60
// simple_statement: F3   RULE 61         simple_statement: F4   RULE 62
// simple_statement: F5   RULE 63         simple_statement: F6   RULE 64
// simple_statement: BACKSPACE   RULE 65  simple_statement: SF10   RULE 66
// simple_statement: CF3   RULE 67        simple_statement: CF4   RULE 68
// simple_statement: CSF3   RULE 69       simple_statement: CSF5   RULE 70
// simple_statement: CSF6   RULE 71       simple_statement: S_F1   RULE 72
// simple_statement: S_F7   RULE 73
// The grammar hands each key's instruction; none takes an operand.
void CodeGen::key(int32_t opcode) { c_.writer.emit1(opcode); }

// simple_statement: CMREL '(' real_expr ',' real_expr ')'   RULE 74
void CodeGen::cursor_relative(int32_t x, int32_t y) { emit_and_reset(c_, op::CMREL, x, y); }

// simple_statement: CMABS '(' real_expr ',' real_expr ')'   RULE 75
void CodeGen::cursor_absolute(int32_t x, int32_t y) { emit_and_reset(c_, op::CMABS, x, y); }

// simple_statement: TEILEN '(' point_var ',' point_var ',' real_expr ')'   RULE 76
void CodeGen::divide_points(int32_t p, int32_t q, int32_t x) {
  c_.writer.emit4(op::TEIL, p, q, x);
  c_.symbols.reset_temps();
}

// zoom_mark_1: %empty   RULE 80
// zoom_mark_2: %empty   RULE 81
// zoom_statement: ZOOM EOL zoom_mark_1 zoom_lines ZOOM EOL zoom_mark_2 zoom_lines ZOOM EOL   RULE 82
// Each part of a ZOOM block stands between two ZOOMEN.
void CodeGen::zoom_mark_1() { c_.writer.emit1(op::ZOOMEN); }
void CodeGen::zoom_mark_2() { c_.writer.emit1(op::ZOOMEN); }
void CodeGen::zoom_block() { c_.writer.emit1(op::ZOOMEN); }

// zoom_statement: BNEU   RULE 83
void CodeGen::bneu() { c_.writer.emit1(op::BNEU); }

// zoom_statement: ZOOMVER   RULE 84
void CodeGen::zoomver() { c_.writer.emit1(op::ZOOMVER); }

// command: EINPARAM '(' PARAMNAME ')'   RULE 85
void CodeGen::einparam(int32_t code) {
  if (code < 1) {
    report(err::unknown_parameter);
    return;
  }
  c_.writer.emit2(op::EINPAR, code);
}

// command: EINVAR '(' STRING ',' num_var ')'   RULE 86
// The prompt is written before the variable's kind is looked at.
void CodeGen::einvar(TokenText prompt, int32_t v) {
  const int32_t t = string_literal(prompt);
  switch (c_.symbols.sym_kind(v)) {
    case kind::INTEGER: c_.writer.emit3(op::EININT, t, v); break;
    case kind::DOUBLE: c_.writer.emit3(op::EINVAR, t, v); break;
    default: report(err::unknown_type); break;
  }
  c_.symbols.reset_temps();
}

// command: EINPUNKT '(' STRING ',' point_var ')'   RULE 87
void CodeGen::einpunkt(TokenText prompt, int32_t p) {
  c_.writer.emit3(op::EINPUNKT, string_literal(prompt), p);
  c_.symbols.reset_temps();
}

// command: SETPUNKT '(' point_var ')'   RULE 88
void CodeGen::setpunkt(int32_t p) { c_.writer.emit2(op::SETPUNKT, p); }

// command: CPUNKT '(' point_var ')'   RULE 89
void CodeGen::cpunkt(int32_t p) { c_.writer.emit2(op::GOPUNKT, p); }

// command: LOADINIT '(' STRING ',' num_var ')'   RULE 90
void CodeGen::loadinit(TokenText name, int32_t v) {
  if (!is_kind(c_.symbols, v, kind::INTEGER)) {
    report(err::not_integer);
  } else {
    c_.writer.emit3(op::LOADINIT, string_literal(name), v);
  }
  c_.symbols.reset_temps();
}

// GETINIT and PUTINIT differ only in their instruction.
void CodeGen::getinit_variable(TokenText key, int32_t v) {
  init_variable(c_, *this, op::GETVOR, key, v);
}
void CodeGen::getinit_parameter(TokenText key, int32_t code) {
  init_parameter(c_, *this, op::GETVOR, key, code);
}
void CodeGen::getinit_string(TokenText key, int32_t s) {
  init_string(c_, *this, op::GETVOR, key, s);
}
void CodeGen::putinit_variable(TokenText key, int32_t v) {
  init_variable(c_, *this, op::PUTVOR, key, v);
}
void CodeGen::putinit_parameter(TokenText key, int32_t code) {
  init_parameter(c_, *this, op::PUTVOR, key, code);
}
void CodeGen::putinit_string(TokenText key, int32_t s) {
  init_string(c_, *this, op::PUTVOR, key, s);
}

// command: SAVEPARAMS   RULE 97
void CodeGen::saveparams() { c_.writer.emit1(op::SAVEPAR); }

// command: CUTGG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 98
// command: CUTSG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 99
// command: CUTSS '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 100
// command: CUTGK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 101
// command: CUTSK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 102
// command: CUTKK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 103
// The points in the order written, the INTEGER that receives the number of
// intersections last.
void CodeGen::cut(int32_t opcode, std::initializer_list<int32_t> points, int32_t n) {
  if (!is_kind(c_.symbols, n, kind::INTEGER)) {
    report(err::not_integer);
    return;
  }
  std::array<int32_t, longest_instruction_words> words{};
  std::size_t count = 0;
  words[count++] = opcode;
  for (const int32_t p : points) {
    if (count + 1 < words.size()) words[count++] = p;
  }
  words[count++] = n;
  emit_words(c_.writer, words.data(), count);
}

// command: STRCPY '(' string_var ',' string_expr ')'   RULE 104
void CodeGen::string_copy(int32_t s, int32_t u) { emit_and_reset(c_, op::STRCPY, s, u); }

// command: STRCAT '(' string_var ',' string_expr ')'   RULE 105
void CodeGen::string_append(int32_t s, int32_t u) { emit_and_reset(c_, op::STRCAT, s, u); }

// GETBLOC... and PUTBLOC... differ only in their instruction.
void CodeGen::getblocvar(int32_t i, int32_t v) { block_variable(c_, op::GETBLOCV, i, v); }
void CodeGen::getblocstring(int32_t i, int32_t s) { block_string(c_, op::GETBLOCV, i, s); }
void CodeGen::getblocpkt(int32_t i, int32_t p) { block_point(c_, op::GETBLOCV, i, p); }
void CodeGen::putblocvar(int32_t i, int32_t v) { block_variable(c_, op::PUTBLOCV, i, v); }
void CodeGen::putblocstring(int32_t i, int32_t s) { block_string(c_, op::PUTBLOCV, i, s); }
void CodeGen::putblocpkt(int32_t i, int32_t p) { block_point(c_, op::PUTBLOCV, i, p); }

// setver_first: %empty   RULE 112
// Saved before the second number is read.
void CodeGen::setver_first(int32_t first) { setver_first_ = first; }

// command: SETVER '(' INTNUM ',' setver_first INTNUM ')'   RULE 113
// No instruction: the two numbers go into the header; the last SETVER wins.
void CodeGen::setver(int32_t second) { c_.writer.set_versions(setver_first_, second); }

// command: GETVERINFO '(' int_var ',' int_var ')'   RULE 114
void CodeGen::getverinfo(int32_t a, int32_t b) { c_.writer.emit3(op::GETVERINFO, a, b); }

// command: DLGINIT '(' ')'   RULE 115
void CodeGen::dlginit() { c_.writer.emit1(op::DLGINIT); }

// command: DLGSETINT '(' int_expr ',' int_var ',' int_expr ',' int_expr ')'   RULE 116
// command: DLGSETDBL '(' int_expr ',' double_var ',' real_expr ',' real_expr ',' int_expr ')'   RULE 117
// command: DLGSETSTRING '(' int_expr ',' string_var ',' int_expr ')'   RULE 118
// command: DLGSETCOL '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')'   RULE 119
// command: DLGSETLTP '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')'   RULE 120
// command: DLGSET2DFONT '(' int_expr ',' int_var ')'   RULE 121
// command: DLGSETCHECK '(' int_expr ',' int_var ')'   RULE 122
// command: DLGSETRADIO '(' int_expr ',' int_var ')'   RULE 123
// command: DLGSETTOGGLE '(' int_expr ',' int_var ',' string_expr ')'   RULE 124
// command: DLGSETSTATIC '(' int_expr ',' string_expr ')'   RULE 125
// command: DLGSETSUBDLG '(' int_expr ',' int_expr ')'   RULE 126
// command: DLGSHOW '(' int_expr ',' int_var ')'   RULE 127
// command: EINPUNKTEX '(' string_expr ',' point_var ',' int_var ')'   RULE 128
// The interpreter takes the arguments from its stack: each is pushed, the
// last first, then the bare opcode, then POP with their number. A variable is
// pushed itself, so that the interpreter can store into it.
void CodeGen::dialog_call(int32_t opcode, std::initializer_list<int32_t> arguments) {
  CodeWriter& out = c_.writer;
  for (auto a = std::rbegin(arguments); a != std::rend(arguments); ++a) out.emit2(op::PUSH, *a);
  out.emit1(opcode);
  out.emit2(op::POP, static_cast<int32_t>(arguments.size()));
  c_.symbols.reset_temps();
}

// command: GETFONTNAME '(' int_expr ',' string_var ')'   RULE 129
void CodeGen::getfontname(int32_t i, int32_t s) { emit_and_reset(c_, op::GETFONTNAME, i, s); }

// command: GETLTYPNAME '(' int_expr ',' string_var ')'   RULE 130
void CodeGen::getltypname(int32_t i, int32_t s) { emit_and_reset(c_, op::GETLTYPNAME, i, s); }

// input_window: EINWIN '(' STRING ',' int_expr ',' int_expr ',' int_expr ')'   RULE 204
// A pushed call whose first argument is the title in a STRING temporary.
void CodeGen::input_window(TokenText title, int32_t a, int32_t b, int32_t c) {
  dialog_call(op::MWEIN, {string_literal(title), a, b, c});
}

void CodeGen::window_line_double(int32_t i, TokenText text, int32_t v, int32_t w,
                                 int32_t d) {
  if (!is_kind(c_.symbols, v, kind::DOUBLE)) {
    report(err::type_does_not_fit_format);
  } else {
    window_line(c_, *this, i, text);
    c_.writer.emit4(op::MWINDBL, v, w, d);
  }
  c_.symbols.reset_temps();
}

void CodeGen::window_line_int(int32_t i, TokenText text, int32_t v, int32_t w) {
  if (!is_kind(c_.symbols, v, kind::INTEGER)) {
    report(err::type_does_not_fit_format);
  } else {
    window_line(c_, *this, i, text);
    c_.writer.emit3(op::MWININT, v, w);
  }
  c_.symbols.reset_temps();
}

void CodeGen::window_line_string(int32_t i, TokenText text, int32_t s, int32_t w) {
  window_line(c_, *this, i, text);
  c_.writer.emit3(op::MWINSTR, s, w);
  c_.symbols.reset_temps();
}

}  // namespace dravo
