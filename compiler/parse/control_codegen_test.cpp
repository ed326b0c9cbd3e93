// The layouts of IF, IF/ELSE, WHILE, REPEAT and GOTO, with the addresses of
// their jumps and the numbers of their marks.
//
// The sources declare INTEGER A, B (A 124, B 125, $I0 114); the blocks then
// end at 140 below the labels, so declared labels count from 141 and the
// generated marks from 141 + the number of labels. The statements start at
// address 88: 28 bytes of header, 12 of TITEL, 48 of block instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/opcodes.h"
#include "parse/parse_fixture.h"
#include "base/readable_test_name.h"

namespace dravo::testing {
namespace {

using Code = std::vector<std::string>;

constexpr int32_t A = 124, B = 125, i0 = 114;

const std::string declarations = "BEGIN MAKRO M\nINTEGER A, B\n";

std::string label(int32_t mark) { return ins({op::LABEL, mark}); }
std::string jump(int32_t address) { return ins({op::JMPU, address}); }
std::string jump_if_false(int32_t address) { return ins({op::JMP1, i0, address}); }
std::string jump_if_true(int32_t address) { return ins({op::JMP0, i0, address}); }

const std::string a_less_b = ins({op::LTI, i0, A, B});  // 16 bytes
std::string set_i0(int32_t value) { return ins({op::SETINT, i0, value}); }  // 12
std::string assign_a() { return ins({op::ASSINT, A, i0}); }                  // 12
std::string assign_b() { return ins({op::ASSINT, B, i0}); }

struct LayoutCase {
  const char* what;
  std::string source;
  Code code;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, AreWrittenWithTheirAddresses) {
  const ParseRun run = parse_macro(declarations + GetParam().source);
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.statements(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Control, Layouts,
    ::testing::Values(
        // 88 LTI, 104 JMP1, 116 SETINT, 128 ASSINT, 140 L1.
        LayoutCase{"IF", "IF (A < B) THEN\nA = 1\nENDIF\n",
                   {a_less_b, jump_if_false(140), set_i0(1), assign_a(), label(141)}},
        // 88 LTI, 104 JMP1, 116 SETINT, 128 ASSINT, 140 JMPU, 148 L1,
        // 156 SETINT, 168 ASSINT, 180 L2.
        LayoutCase{"IF with ELSE", "IF (A < B) THEN\nA = 1\nELSE\nA = 2\nENDIF\n",
                   {a_less_b, jump_if_false(148), set_i0(1), assign_a(), jump(180), label(141),
                    set_i0(2), assign_a(), label(142)}},
        // Empty bodies: the jumps land on the next label at once.
        LayoutCase{"IF with empty branches", "IF (A < B) THEN\nELSE\nENDIF\n",
                   {a_less_b, jump_if_false(124), jump(132), label(141), label(142)}},
        // 88 L0, 96 LTI, 112 JMP1, 124 SETINT, 136 ADDI, 152 ASSINT,
        // 164 JMPU L0, 172 L1.
        LayoutCase{"WHILE", "WHILE (A < B)\nA = A + 1\nENDWHILE\n",
                   {label(141), a_less_b, jump_if_false(172), set_i0(1),
                    ins({op::ADDI, i0, A, i0}), assign_a(), jump(88), label(142)}},
        // 88 L0, 96 SETINT, 108 ADDI, 124 ASSINT, 136 SETINT 0, 148 JMP0,
        // 160 JMPU L0, 168 L1: the body runs once.
        LayoutCase{"REPEAT UNTIL TRUE", "REPEAT\nA = A + 1\nUNTIL (TRUE)\n",
                   {label(141), set_i0(1), ins({op::ADDI, i0, A, i0}), assign_a(), set_i0(0),
                    jump_if_true(168), jump(88), label(142)}},
        // The marks stack up: WHILE 141 (start) and 142 (exit), IF 143, REPEAT
        // 144 (start) and 145 (exit); after the REPEAT the ELSE opens the
        // IF's end mark in the slot 144 that the REPEAT gave back.
        //  88 L141          164 L144          260 L145          316 JMPU 88
        //  96 LTI           172 SETINT 1      268 JMPU -> 308   324 L142
        // 112 JMP1 -> 324   184 ADDI          276 L143
        // 124 SETINT 1      200 ASSINT        284 SETINT 0
        // 136 EQI           212 SETINT 5      296 ASSINT B
        // 152 JMP1 -> 276   224 GTI           308 L144
        //                   240 JMP0 -> 260
        //                   252 JMPU 164
        LayoutCase{"nested WHILE, IF with ELSE, REPEAT",
                   "WHILE (A < B)\n"
                   "  IF (A == 1) THEN\n"
                   "    REPEAT\n"
                   "      A = A + 1\n"
                   "    UNTIL (A > 5)\n"
                   "  ELSE\n"
                   "    B = 0\n"
                   "  ENDIF\n"
                   "ENDWHILE\n",
                   {label(141), a_less_b, jump_if_false(324), set_i0(1),
                    ins({op::EQI, i0, A, i0}), jump_if_false(276), label(144), set_i0(1),
                    ins({op::ADDI, i0, A, i0}), assign_a(), set_i0(5), ins({op::GTI, i0, A, i0}),
                    jump_if_true(260), jump(164), label(145), jump(308), label(143), set_i0(0),
                    assign_b(), label(144), jump(88), label(142)}},
        // Declared labels (141, 142) come before the generated marks (143...).
        // 88 L141, 96 SETINT, 108 JMP1, 120 JMPU L141 (backward, direct),
        // 128 JMPU L142 (forward, patched at the end), 136 L143, 144 L142.
        LayoutCase{"GOTO both ways inside IF",
                   "MARKE L, M\nL:\nIF (TRUE) THEN\nGOTO L\nGOTO M\nENDIF\nM:\n",
                   {label(141), set_i0(0), jump_if_false(136), jump(88), jump(144), label(143),
                    label(142)}},
        // Three forward jumps chained through the file, all patched with the
        // label's address: 88, 96, 104 JMPU, 112 L141.
        LayoutCase{"three forward GOTOs", "MARKE L\nGOTO L\nGOTO L\nGOTO L\nL:\n",
                   {jump(112), jump(112), jump(112), label(141)}},
        // A label definition closes the declarations like a statement, and
        // may carry a statement on its line.
        LayoutCase{"label before a statement", "MARKE L\nL: A = 1\nGOTO L\n",
                   {label(141), set_i0(1), assign_a(), jump(88)}}),
    [](const auto& info) { return test_name_from_words(info.param.what); });

// Numbers of the marks and the label block show in the block instructions.
TEST(Control, LabelDefinitionClosesTheDeclarations) {
  const ParseRun run = parse_macro(declarations + "MARKE L\nL:\n");
  EXPECT_EQ(run.instructions,
            (Code{ins_text(op::TITEL, 0, ""), ins({op::INTOA, 113, 12}), ins({op::DBLOA, 125, 10}),
                  ins({op::PKTOA, 135, 1}), ins({op::STROA, 136, 4}), label(141),
                  ins({op::MAKEND})}));
}

struct ControlError {
  const char* what;
  std::string source;
  Code code;
  std::string errors;
};

void PrintTo(const ControlError& c, std::ostream* os) { *os << c.what; }

class ControlErrors : public ::testing::TestWithParam<ControlError> {};

TEST_P(ControlErrors, AreReportedAndLeaveTheRestWhole) {
  const ParseRun run = parse_macro(declarations + GetParam().source);
  EXPECT_EQ(run.errors, GetParam().errors);
  EXPECT_EQ(run.statements(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Control, ControlErrors,
    ::testing::Values(
        // The first definition stays: 88 L141, 96 SETINT, 108 ASSINT, 120 JMPU 88.
        ControlError{"label defined twice", "MARKE L\nL:\nA = 1\nL:\nGOTO L\n",
                     {label(141), set_i0(1), assign_a(), jump(88)},
                     fehler(283, 6, "Sprungmarke doppelt")},
        ControlError{"GOTO a variable", "GOTO A\n", {}, fehler(282, 3, "Sprungmarke nicht gefunden")},
        ControlError{"GOTO an undeclared name", "GOTO Z\n", {},
                     fehler(201, 3, "Variable nicht deklariert") +
                         fehler(282, 3, "Sprungmarke nicht gefunden")},
        // Found when the labels are resolved after the parse, on the line
        // after the last; the operand keeps its chain link.
        ControlError{"GOTO a label never placed", "MARKE L\nGOTO L\n", {jump(0)},
                     fehler(282, 5, "Sprungmarke nicht gefunden")}),
    [](const auto& info) { return test_name_from_words(info.param.what); });

std::string label_names(int count) {
  std::string names;
  for (int i = 1; i <= count; ++i) names += " M" + std::to_string(i);
  return names;
}

// 98 labels leave one slot: the loop's start mark takes it, its exit mark is
// refused. The exit jump is written with 0 and no label closes it; the jump
// back still finds the start. 98 labels: 141 to 238, start mark 239.
// 88 L239, 96 SETINT, 108 JMP1 0, 120 JMPU 88.
TEST(Control, FullMarkTableRefusesMarksWithoutTouchingOthers) {
  const ParseRun run =
      parse_macro(declarations + "MARKE" + label_names(98) + "\nWHILE (TRUE)\nENDWHILE\n");
  EXPECT_EQ(run.errors, fehler(5, 4, "Anzahl der Sprungmarken ueberschritten "));
  EXPECT_EQ(run.statements(), (Code{label(239), set_i0(0), jump_if_false(0), jump(88)}));
}

// With 99 labels every generated mark is refused; IF and ELSE still nest.
// 88 SETINT, 100 JMP1 0, 112 JMPU 0, 120 SETINT 1, 132 ASSINT.
TEST(Control, IfElseWithNoMarkLeftWritesItsJumpsWithZero) {
  const ParseRun run = parse_macro(declarations + "MARKE" + label_names(99) +
                                   "\nIF (TRUE) THEN\nELSE\nA = 1\nENDIF\n");
  EXPECT_EQ(run.errors, fehler(5, 4, "Anzahl der Sprungmarken ueberschritten ") +
                            fehler(5, 6, "Anzahl der Sprungmarken ueberschritten "));
  EXPECT_EQ(run.statements(),
            (Code{set_i0(0), jump_if_false(0), jump(0), set_i0(1), assign_a()}));
}

}  // namespace
}  // namespace dravo::testing
