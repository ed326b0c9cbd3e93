// GOTO, label definitions, and the layouts of IF, IF/ELSE, WHILE and REPEAT.
// Control structures jump forward to generated marks, which are placed and
// patched when the structure reaches them; their marks are opened and closed
// last in, first out, so "a levels out" names a mark of an enclosing part.
//
//   IF (c) THEN b ENDIF            [c] JMP1 c,L1  [b]  L1:
//   IF (c) THEN b1 ELSE b2 ENDIF   [c] JMP1 c,L1  [b1] JMPU L2  L1: [b2]  L2:
//   WHILE (c) b ENDWHILE           L0: [c] JMP1 c,L1  [b]  JMPU L0  L1:
//   REPEAT b UNTIL (c)             L0: [b] [c] JMP0 c,L1  JMPU L0  L1:
#include "parse/compilation.h"
#include "output/opcodes.h"
#include "parse/code_gen.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

// Where the address operand lies within a jump: after the opcode, and for the
// conditional jumps after the condition too.
constexpr int32_t jump_operand_offset = 4;
constexpr int32_t conditional_jump_operand_offset = 8;

}  // namespace

// control_statement: GOTO LABELNAME   RULE 153
// A label placed before gets its address now; a later one is chained and
// patched when the labels are resolved at the end.
void CodeGen::goto_label(int32_t label) {
  CodeWriter& out = c_.writer;
  const int32_t target = c_.marks.mark_reference(label, out.Progcount() + jump_operand_offset);
  out.emit2(op::JMPU, target);
}

// control_statement: GOTO num_var   RULE 154
void CodeGen::goto_non_label() { report(err::label_not_found); }

// label_definition: close_label LABELNAME ':'   RULE 164
void CodeGen::define_label(int32_t label) {
  CodeWriter& out = c_.writer;
  if (c_.marks.mark_define(label, out.Progcount()) != 0) {
    report(err::label_twice);
    return;
  }
  out.emit2(op::LABEL, label);
}

// The condition's mark is new, so its jump starts the mark's chain.
int32_t CodeGen::open_condition(int32_t value, int32_t jump_opcode) {
  SymbolTable& symbols = c_.symbols;
  CodeWriter& out = c_.writer;
  const int32_t condition = symbols.to_int(value);
  symbols.reset_temps();
  const int32_t mark = c_.marks.mark_open();
  const int32_t target =
      c_.marks.mark_reference(mark, out.Progcount() + conditional_jump_operand_offset);
  out.emit3(jump_opcode, condition, target);
  return condition;
}

// condition: '(' bool_expr ')'   RULE 166
// JMP1 jumps when the condition is false (1), past the block.
int32_t CodeGen::condition(int32_t value) { return open_condition(value, op::JMP1); }

// until_condition: '(' bool_expr ')'   RULE 167
// JMP0 jumps when the condition is true (0), out of the loop.
int32_t CodeGen::until_condition(int32_t value) { return open_condition(value, op::JMP0); }

// loop_start: (empty)   RULE 159
// The loop's start mark is defined at once, for the jump back at its end.
void CodeGen::loop_start() {
  CodeWriter& out = c_.writer;
  const int32_t mark = c_.marks.mark_open();
  if (c_.marks.mark_define(mark, out.Progcount()) == 0) out.emit2(op::LABEL, mark);
}

// block_end: (empty)   RULE 160
// Places the innermost mark here and closes it. A mark that could not be
// opened (the table was full, already reported) is closed without a label.
void CodeGen::block_end() {
  JumpMarks& marks = c_.marks;
  CodeWriter& out = c_.writer;
  const int32_t mark = marks.mark_outer(0);
  if (mark == JumpMarks::no_mark) {
    marks.mark_close();
    return;
  }
  if (marks.mark_place(0, out.Progcount()) != 0) {
    report(err::label_twice);
    return;
  }
  out.emit2(op::LABEL, mark);
  marks.mark_close();
}

// else_part: (empty)   RULE 161
// Opens the IF's end mark, jumps to it over the ELSE part, and places the
// condition's mark (one level out) right behind that jump.
void CodeGen::else_part() {
  JumpMarks& marks = c_.marks;
  CodeWriter& out = c_.writer;
  const int32_t end_mark = marks.mark_open();
  out.emit2(op::JMPU, marks.mark_reference(end_mark, out.Progcount() + jump_operand_offset));
  if (marks.mark_place(1, out.Progcount()) == 0) out.emit2(op::LABEL, marks.mark_outer(1));
}

// loop_back: (empty)   RULE 162
// The mark one level out is the loop's start, already defined.
void CodeGen::loop_back() {
  JumpMarks& marks = c_.marks;
  CodeWriter& out = c_.writer;
  const int32_t start = marks.mark_outer(1);
  out.emit2(op::JMPU, marks.mark_reference(start, out.Progcount() + jump_operand_offset));
}

// label_pop: (empty)   RULE 163
void CodeGen::label_pop() { c_.marks.mark_close(); }

}  // namespace dravo
