// Code generation: the actions of the grammar's rules. Each method runs when
// its rule is reduced and writes the rule's instructions at once; a method
// that yields a value returns the symbol number of the variable or temporary
// that holds it.
//
// The methods are defined in files by concept: declaration_actions.cpp,
// expression_actions.cpp, string_actions.cpp, assignment_actions.cpp,
// control_actions.cpp, menu_actions.cpp and command_actions.cpp.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "parse/parse_value.h"

namespace dravo {

struct Compilation;

// The types of system parameters that code generation tells apart.
namespace param {
constexpr int32_t INTEGER = 1, DOUBLE = 2, TEXT = 4;
}

class CodeGen {
 public:
  explicit CodeGen(Compilation& c) : c_(c) {}

  // Ends the declaration part: the missing temporaries and the four block
  // instructions, once. Statements, label definitions, the trailer and a
  // menu beginning call it.
  void close_declarations();

  // --- declarations ---
  void open_section(int32_t kind);
  void declare_name(int32_t ident_number, const char* name);

  // --- checked variables (their symbol number passes on even when refused) ---
  int32_t point_variable(int32_t number);
  int32_t double_variable(int32_t number);
  int32_t int_variable(int32_t number);
  int32_t num_variable(int32_t number);

  // --- expressions ---
  int32_t int_operand(int32_t x);
  int32_t real_operand(int32_t x);
  int32_t binary_op(int32_t opcode, int32_t left, int32_t right);
  int32_t negate(int32_t x);
  int32_t real_literal(double value);
  int32_t int_literal(int32_t value);
  int32_t point_component(int32_t point, int32_t component);
  int32_t parameter_value(int32_t code);
  int32_t logical_not(int32_t x);
  int32_t logical_constant(int32_t value);

  // --- built-in functions ---
  int32_t real_function(int32_t opcode, int32_t x);
  int32_t power(int32_t x, int32_t y);
  int32_t dble(int32_t x);
  int32_t int_part(int32_t x);
  int32_t absolute(int32_t x);
  int32_t two_point_function(int32_t opcode, int32_t p, int32_t q);
  int32_t three_point_function(int32_t opcode, int32_t result_kind, int32_t p, int32_t q,
                               int32_t r);
  int32_t string_function(int32_t opcode, int32_t result_kind, int32_t s);
  int32_t string_compare(int32_t s, int32_t u);

  // --- string operands ---
  int32_t getstring(int32_t code);
  int32_t string_literal(TokenText literal);
  int32_t vartext(int32_t x, TokenText format);
  int32_t eintext(TokenText prompt);
  void int_format();
  void real_format();

  // --- assignments ---
  void assign_number(int32_t v, int32_t x);
  void assign_string(int32_t v, int32_t s);
  void assign_text_parameter(int32_t v, int32_t code);
  void assign_component(int32_t point, int32_t component, int32_t x);
  void set_parameter(int32_t code, int32_t x);
  void set_text_parameter(int32_t code, int32_t s);

  // --- control flow and labels ---
  void goto_label(int32_t label);
  void goto_non_label();
  void define_label(int32_t label);
  int32_t condition(int32_t value);
  int32_t until_condition(int32_t value);
  void loop_start();
  void block_end();
  void else_part();
  void loop_back();
  void label_pop();

  // --- macro frame ---
  void header_done();
  void title(TokenText text);
  void no_title();
  void trailer_line();
  void no_trailer();

  // --- menu lines ---
  void menu_repeat(int32_t menu);
  void menu_begin(int32_t menu);
  void menu_f1();
  void menu_end(int32_t menu);
  void text_line(int32_t s);
  void layer_line(int32_t menu, int32_t a, int32_t b);
  // Sees every token the parser takes. A TEXT line or a layer line closes
  // the declaration part before its operands take temporaries.
  void token_taken(int32_t code);

  // --- keys, cursor and zoom ---
  void cursor_move(int32_t opcode, int32_t x, int32_t y);
  void cursor_key(int32_t opcode);
  void key(int32_t opcode);
  void cursor_relative(int32_t x, int32_t y);
  void cursor_absolute(int32_t x, int32_t y);
  void divide_points(int32_t p, int32_t q, int32_t x);
  void zoom_mark_1();
  void zoom_mark_2();
  void zoom_block();
  void bneu();
  void zoomver();

  // --- commands ---
  void einparam(int32_t code);
  void einvar(TokenText prompt, int32_t v);
  void einpunkt(TokenText prompt, int32_t p);
  void setpunkt(int32_t p);
  void cpunkt(int32_t p);
  void loadinit(TokenText name, int32_t v);
  void getinit_variable(TokenText key, int32_t v);
  void getinit_parameter(TokenText key, int32_t code);
  void getinit_string(TokenText key, int32_t s);
  void putinit_variable(TokenText key, int32_t v);
  void putinit_parameter(TokenText key, int32_t code);
  void putinit_string(TokenText key, int32_t s);
  void saveparams();
  void cut(int32_t opcode, std::initializer_list<int32_t> points, int32_t n);
  void string_copy(int32_t s, int32_t u);
  void string_append(int32_t s, int32_t u);
  void getblocvar(int32_t i, int32_t v);
  void getblocstring(int32_t i, int32_t s);
  void getblocpkt(int32_t i, int32_t p);
  void putblocvar(int32_t i, int32_t v);
  void putblocstring(int32_t i, int32_t s);
  void putblocpkt(int32_t i, int32_t p);
  void setver_first(int32_t first);
  void setver(int32_t second);
  void getverinfo(int32_t a, int32_t b);
  void dlginit();
  // Arguments in source order; they are pushed last first.
  void dialog_call(int32_t opcode, std::initializer_list<int32_t> arguments);
  void getfontname(int32_t i, int32_t s);
  void getltypname(int32_t i, int32_t s);
  void input_window(TokenText title, int32_t a, int32_t b, int32_t c);
  void window_line_double(int32_t i, TokenText text, int32_t v, int32_t w, int32_t d);
  void window_line_int(int32_t i, TokenText text, int32_t v, int32_t w);
  void window_line_string(int32_t i, TokenText text, int32_t s, int32_t w);

 private:
  // Declaration part: 0 nothing opened, 1..5 the kind of the last section
  // opened, declarations_closed once the first statement has begun.
  static constexpr int32_t declarations_closed = 6;

  void report(int32_t error);
  int32_t checked_variable(int32_t number, int32_t kind, int32_t wrong_kind_error);
  int32_t unary_typed(int32_t x, int32_t int_opcode, int32_t double_opcode);
  int32_t numeric_as(int32_t target_kind, int32_t opcode, int32_t x);
  int32_t set_string(TokenText literal);
  void add_missing_temporaries(int32_t up_to_kind);
  int32_t open_condition(int32_t value, int32_t jump_opcode);

  Compilation& c_;
  int32_t section_ = 0;
  int32_t declaration_kind_ = 0;
  int32_t format_kind_ = 0;
  int32_t current_menu_ = 0;
  int32_t setver_first_ = 0;
  int32_t previous_token_ = 0;
};

}  // namespace dravo
