// What keys, cursor statements and commands compile to: their instructions
// with operands as symbol numbers, their type words, the pushed calls, and
// what each check reports and leaves written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "parse/parse_fixture.h"
#include "base/readable_test_name.h"

namespace dravo::testing {
namespace {

using Instructions = std::vector<std::string>;

// Lines 1 to 5; the statement under test stands on line 6.
const std::string declarations =
    "BEGIN MAKRO M\n"
    "INTEGER N, M\n"
    "DOUBLE X\n"
    "PUNKT P1, P2, P3, P4, P5, P6, P7, P8\n"
    "CHARACTER TX\n";

// The numbers these declarations give: 113 keywords, then per kind its
// temporaries and its variables.
constexpr int32_t kI0 = 114, kI1 = 115, kI2 = 116, kI3 = 117;  // $I0..$I9 114..123
// N and M follow the ten INTEGER temporaries 114..123, so the INTEGER block is 114..125, twelve
// numbers in all.
constexpr int32_t kN = 124, kM = 125;
// The DOUBLE block starts right after M: ten temporaries, then X, giving 126..136.
constexpr int32_t kD0 = 126, kD1 = 127;  // $D0..$D9 126..135
constexpr int32_t kX = 136;
// PUNKT has a single temporary, $P0 at 137, so P1..P8 take 138..145.
constexpr int32_t kP1 = 138, kP2 = 139, kP3 = 140, kP4 = 141, kP5 = 142, kP6 = 143, kP7 = 144,
                  kP8 = 145;  // after $P0 137
// Four text temporaries, then TX ends the numbering at 150.
constexpr int32_t kS0 = 146;  // $S0..$S3 146..149
constexpr int32_t kTX = 150;
// Lies within the 113 keyword numbers, not after the declared blocks.
constexpr int32_t kRadius = 13;  // parameter $RADIUS (double)

std::string error_line(int number, int line, const char* text) {
  return " Fehler " + std::to_string(number) + " in Zeile " + std::to_string(line) + ": " + text +
         "\n";
}

std::string twice(const std::string& statement) { return statement + "\n" + statement + "\n"; }

// The expected code for a doubled statement is the list twice over: a temporary kept by the first
// copy would shift the numbers of the second and break the match.
Instructions twice(const Instructions& instructions) {
  Instructions both = instructions;
  both.insert(both.end(), instructions.begin(), instructions.end());
  return both;
}

// Pins the numbering that every constant above relies on, so a change in the layout fails here
// first.
TEST(Commands, DeclarationsEndInTheLayoutTheTestsAssume) {
  // SAVEPARAMS is one statement, enough to close the declarations; run.instructions holds the
  // whole program, while the other tests compare only statements().
  const ParseRun run = parse_macro(declarations + "SAVEPARAMS\n");
  // Each block instruction carries the number just before its kind and the kind's count: 113 + 12
  // = 125 for INTEGER, 125 + 11 = 136 for DOUBLE, 136 + 9 = 145 for PUNKT, 145 + 5 = 150 for text;
  // SAVEPARAMS writes 504, and one closing instruction follows.
  EXPECT_EQ(run.instructions,
            (Instructions{ins_text(951, 0, ""), ins({715, 113, 12}), ins({716, 125, 11}),
                          ins({717, 136, 9}), ins({718, 145, 5}), ins({504}), ins({501})}));
}

// Pairs a source word with the single opcode it must compile to.
struct KeyCase {
  const char* word;
  int32_t opcode;
};

// Keys and cursor words alone write one instruction; a cursor word without
// its position moves by 0, 0.
TEST(Commands, KeysAndBareCursorWordsWriteTheirInstruction) {
  // Function and control keys take no operands, so each writes a bare opcode.
  const KeyCase keys[] = {
      {"CSDOPP", 21},   {"CSHALB", 22}, {"F3", 50},   {"F4", 52},   {"F5", 60},
      {"F6", 61},       {"BACKSPACE", 19}, {"SF10", 72}, {"CF3", 163}, {"CF4", 164},
      {"CSF3", 77},     {"CSF5", 78},   {"CSF6", 79}, {"S-F1", 62}, {"S-F7", 64},
  };
  for (const KeyCase& key : keys) {
    const ParseRun run = parse_macro(declarations + key.word + "\n");
    // The word is streamed into the failure message, so a failing entry names itself.
    EXPECT_EQ(run.errors, "") << key.word;
    EXPECT_EQ(run.statements(), Instructions{ins({key.opcode})}) << key.word;
  }
  // Cursor words given without a position, compiled into an instruction with the two operands 0,
  // 0.
  const KeyCase cursor_words[] = {
      {"CRECHT", 701}, {"CLINKS", 702}, {"CAUF", 703},  {"CAB", 704},
      {"CRAUF", 705},  {"CRAB", 706},   {"CLAUF", 707}, {"CLAB", 708},
  };
  for (const KeyCase& word : cursor_words) {
    const ParseRun run = parse_macro(declarations + word.word + "\n");
    EXPECT_EQ(run.errors, "") << word.word;
    EXPECT_EQ(run.statements(), Instructions{ins({word.opcode, 0, 0})}) << word.word;
  }
}

// One statement's source and the exact instructions it must write, temporaries included.
struct CommandCase {
  const char* statement;
  Instructions instructions;
};

// Lets gtest show a case by its statement instead of dumping the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.statement; }

// Shared by every CommandCase suite below; each instantiation only adds cases.
class Command : public ::testing::TestWithParam<CommandCase> {};

// Each statement is written twice: the second copy compiles exactly like the
// first, so every statement that takes temporaries gives them back.
TEST_P(Command, CompilesToItsInstructions) {
  const ParseRun run = parse_macro(declarations + twice(GetParam().statement));
  EXPECT_EQ(run.errors, "");
  // Stays 0 in FailingCommand as well, where errors are reported, so the error text is the real
  // check.
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.statements(), twice(GetParam().instructions));
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndCursor, Command,
    ::testing::Values(
        // Each operand is computed and made DOUBLE before the next is read.
        CommandCase{"CRECHT(1, 2)",
                    {ins({724, kI0, 1}), ins({719, kD0, kI0}), ins({724, kI1, 2}),
                     ins({719, kD1, kI1}), ins({701, kD0, kD1})}},
        CommandCase{"CLAB(1.5, X)", {ins_real(900, kD0, 1.5), ins({708, kD0, kX})}},
        CommandCase{"CMREL(X, 2.5)", {ins_real(900, kD0, 2.5), ins({709, kX, kD0})}},
        CommandCase{"CMABS(1, X)", {ins({724, kI0, 1}), ins({719, kD0, kI0}), ins({710, kD0, kX})}},
        CommandCase{"TEILEN(P1, P2, 0.5)", {ins_real(900, kD0, 0.5), ins({823, kP1, kP2, kD0})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// A string literal is set into $S0 (146) before the command that reads it; declared variables and
// parameters appear as their own numbers, and STRCAT(TX, TX) accepts the same variable twice.
INSTANTIATE_TEST_SUITE_P(
    Commands, Command,
    ::testing::Values(
        CommandCase{"EINPARAM($RADIUS)", {ins({601, kRadius})}},
        CommandCase{"EINVAR(\"Breite\", X)", {ins_text(950, kS0, "Breite"), ins({727, kS0, kX})}},
        CommandCase{"EINVAR(\"Anzahl\", N)", {ins_text(950, kS0, "Anzahl"), ins({728, kS0, kN})}},
        CommandCase{"EINPUNKT(\"Ecke\", P1)", {ins_text(950, kS0, "Ecke"), ins({726, kS0, kP1})}},
        CommandCase{"SETPUNKT(P1)", {ins({602, kP1})}},
        CommandCase{"CPUNKT(P2)", {ins({603, kP2})}},
        CommandCase{"LOADINIT(\"Datei\", N)", {ins_text(950, kS0, "Datei"), ins({746, kS0, kN})}},
        CommandCase{"SAVEPARAMS", {ins({504})}},
        CommandCase{"STRCPY(TX, \"abc\")", {ins_text(950, kS0, "abc"), ins({748, kTX, kS0})}},
        CommandCase{"STRCAT(TX, TX)", {ins({751, kTX, kTX})}},
        CommandCase{"GETVERINFO(N, M)", {ins({753, kN, kM})}},
        CommandCase{"DLGINIT()", {ins({505})}},
        CommandCase{"GETFONTNAME(1, TX)", {ins({724, kI0, 1}), ins({755, kI0, kTX})}},
        CommandCase{"GETLTYPNAME(2, TX)", {ins({724, kI0, 2}), ins({757, kI0, kTX})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// The key first, then its type word: 1 INTEGER, 2 DOUBLE, 3 parameter, 4 text.
INSTANTIATE_TEST_SUITE_P(
    InitValues, Command,
    ::testing::Values(
        CommandCase{"GETINIT(\"k\", N)", {ins_text(950, kS0, "k"), ins({853, kS0, 1, kN})}},
        CommandCase{"GETINIT(\"k\", X)", {ins_text(950, kS0, "k"), ins({853, kS0, 2, kX})}},
        CommandCase{"GETINIT(\"k\", $RADIUS)",
                    {ins_text(950, kS0, "k"), ins({853, kS0, 3, kRadius})}},
        CommandCase{"GETINIT(\"k\", TX)", {ins_text(950, kS0, "k"), ins({853, kS0, 4, kTX})}},
        CommandCase{"PUTINIT(\"k\", N)", {ins_text(950, kS0, "k"), ins({854, kS0, 1, kN})}},
        CommandCase{"PUTINIT(\"k\", X)", {ins_text(950, kS0, "k"), ins({854, kS0, 2, kX})}},
        CommandCase{"PUTINIT(\"k\", $RADIUS)",
                    {ins_text(950, kS0, "k"), ins({854, kS0, 3, kRadius})}},
        CommandCase{"PUTINIT(\"k\", TX)", {ins_text(950, kS0, "k"), ins({854, kS0, 4, kTX})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// The type word first, then the block index: 1, 2, 4 and 5 for a point.
INSTANTIATE_TEST_SUITE_P(
    BlockValues, Command,
    ::testing::Values(
        CommandCase{"GETBLOCVAR(1, N)", {ins({724, kI0, 1}), ins({856, 1, kI0, kN})}},
        CommandCase{"GETBLOCVAR(2, X)", {ins({724, kI0, 2}), ins({856, 2, kI0, kX})}},
        CommandCase{"GETBLOCSTRING(3, TX)", {ins({724, kI0, 3}), ins({856, 4, kI0, kTX})}},
        CommandCase{"GETBLOCPKT(4, P1)", {ins({724, kI0, 4}), ins({856, 5, kI0, kP1})}},
        // The index is made INTEGER.
        CommandCase{"PUTBLOCVAR(1.5, N)",
                    {ins_real(900, kD0, 1.5), ins({720, kI0, kD0}), ins({857, 1, kI0, kN})}},
        CommandCase{"PUTBLOCVAR(N, X)", {ins({857, 2, kN, kX})}},
        CommandCase{"PUTBLOCSTRING(M, TX)", {ins({857, 4, kM, kTX})}},
        CommandCase{"PUTBLOCPKT(N, P8)", {ins({857, 5, kN, kP8})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// The points in the order written, the INTEGER result last.
INSTANTIATE_TEST_SUITE_P(
    Intersections, Command,
    ::testing::Values(
        CommandCase{"CUTGG(P1, P2, P3, P4, P5, N)", {ins({970, kP1, kP2, kP3, kP4, kP5, kN})}},
        CommandCase{"CUTSG(P5, P4, P3, P2, P1, M)", {ins({971, kP5, kP4, kP3, kP2, kP1, kM})}},
        CommandCase{"CUTSS(P1, P1, P2, P2, P3, N)", {ins({972, kP1, kP1, kP2, kP2, kP3, kN})}},
        CommandCase{"CUTGK(P1, P2, P3, P4, P5, P6, P7, N)",
                    {ins({980, kP1, kP2, kP3, kP4, kP5, kP6, kP7, kN})}},
        CommandCase{"CUTSK(P7, P6, P5, P4, P3, P2, P1, M)",
                    {ins({981, kP7, kP6, kP5, kP4, kP3, kP2, kP1, kM})}},
        CommandCase{"CUTKK(P1, P2, P3, P4, P5, P6, P7, P8, M)",
                    {ins({990, kP1, kP2, kP3, kP4, kP5, kP6, kP7, kP8, kM})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// The arguments' code in source order, then PUSH of each argument, the last
// first, the bare opcode and POP with the count. Variables are pushed
// themselves.
INSTANTIATE_TEST_SUITE_P(
    PushedCalls, Command,
    ::testing::Values(
        CommandCase{"DLGSETINT(1, N, 0, 10)",
                    {ins({724, kI0, 1}), ins({724, kI1, 0}), ins({724, kI2, 10}), ins({608, kI2}),
                     ins({608, kI1}), ins({608, kN}), ins({608, kI0}), ins({506}), ins({609, 4})}},
        CommandCase{"DLGSETDBL(1, X, 0.5, 2, 3)",
                    {ins({724, kI0, 1}), ins_real(900, kD0, 0.5), ins({724, kI1, 2}),
                     ins({719, kD1, kI1}), ins({724, kI2, 3}), ins({608, kI2}), ins({608, kD1}),
                     ins({608, kD0}), ins({608, kX}), ins({608, kI0}), ins({507}), ins({609, 5})}},
        CommandCase{"DLGSETSTRING(1, TX, 20)",
                    {ins({724, kI0, 1}), ins({724, kI1, 20}), ins({608, kI1}), ins({608, kTX}),
                     ins({608, kI0}), ins({508}), ins({609, 3})}},
        CommandCase{"DLGSETCOL(1, N, 2, 3, 4)",
                    {ins({724, kI0, 1}), ins({724, kI1, 2}), ins({724, kI2, 3}), ins({724, kI3, 4}),
                     ins({608, kI3}), ins({608, kI2}), ins({608, kI1}), ins({608, kN}),
                     ins({608, kI0}), ins({509}), ins({609, 5})}},
        CommandCase{"DLGSETLTP(N, M, N, N, N)",
                    {ins({608, kN}), ins({608, kN}), ins({608, kN}), ins({608, kM}), ins({608, kN}),
                     ins({510}), ins({609, 5})}},
        CommandCase{"DLGSET2DFONT(1, N)",
                    {ins({724, kI0, 1}), ins({608, kN}), ins({608, kI0}), ins({511}),
                     ins({609, 2})}},
        CommandCase{"DLGSETCHECK(M, N)",
                    {ins({608, kN}), ins({608, kM}), ins({512}), ins({609, 2})}},
        CommandCase{"DLGSETRADIO(N, M)",
                    {ins({608, kM}), ins({608, kN}), ins({513}), ins({609, 2})}},
        CommandCase{"DLGSETTOGGLE(1, N, \"An\")",
                    {ins({724, kI0, 1}), ins_text(950, kS0, "An"), ins({608, kS0}), ins({608, kN}),
                     ins({608, kI0}), ins({514}), ins({609, 3})}},
        CommandCase{"DLGSETSTATIC(2, TX)",
                    {ins({724, kI0, 2}), ins({608, kTX}), ins({608, kI0}), ins({515}),
                     ins({609, 2})}},
        CommandCase{"DLGSETSUBDLG(1, 2)",
                    {ins({724, kI0, 1}), ins({724, kI1, 2}), ins({608, kI1}), ins({608, kI0}),
                     ins({516}), ins({609, 2})}},
        CommandCase{"DLGSHOW(1, N)",
                    {ins({724, kI0, 1}), ins({608, kN}), ins({608, kI0}), ins({517}),
                     ins({609, 2})}},
        CommandCase{"EINPUNKTEX(\"Punkt\", P1, N)",
                    {ins_text(950, kS0, "Punkt"), ins({608, kN}), ins({608, kP1}), ins({608, kS0}),
                     ins({520}), ins({609, 3})}},
        // The title goes into its temporary when the call is complete.
        CommandCase{"EINWIN(\"Titel\", 1, 2, 3)",
                    {ins({724, kI0, 1}), ins({724, kI1, 2}), ins({724, kI2, 3}),
                     ins_text(950, kS0, "Titel"), ins({608, kI2}), ins({608, kI1}), ins({608, kI0}),
                     ins({608, kS0}), ins({503}), ins({609, 4})}},
        // The '(' of (N+1) passes through the scanner's string slot; the
        // title keeps its own text.
        CommandCase{"EINWIN(\"Breite\", (N+1), 2, 3)",
                    {ins({724, kI0, 1}), ins({811, kI0, kN, kI0}), ins({724, kI1, 2}),
                     ins({724, kI2, 3}), ins_text(950, kS0, "Breite"), ins({608, kI2}),
                     ins({608, kI1}), ins({608, kI0}), ins({608, kS0}), ins({503}),
                     ins({609, 4})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// The line's number, its text, then the field: width and digits for a
// DOUBLE, width for an INTEGER or a text.
INSTANTIATE_TEST_SUITE_P(
    WindowLines, Command,
    ::testing::Values(
        CommandCase{"MWZEILE[1] = \"Breite\", X, 8, 2",
                    {ins({724, kI0, 1}), ins({724, kI1, 8}), ins({724, kI2, 2}),
                     ins_text(950, kS0, "Breite"), ins({744, kI0, kS0}),
                     ins({852, kX, kI1, kI2})}},
        CommandCase{"MWZEILE[2] = \"Anzahl\", N, 4",
                    {ins({724, kI0, 2}), ins({724, kI1, 4}), ins_text(950, kS0, "Anzahl"),
                     ins({744, kI0, kS0}), ins({745, kN, kI1})}},
        CommandCase{"MWZEILE[(3)] = \"(Name)\", TX, (20)",
                    {ins({724, kI0, 3}), ins({724, kI1, 20}), ins_text(950, kS0, "(Name)"),
                     ins({744, kI0, kS0}), ins({752, kTX, kI1})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// SETVER writes no instruction; the two numbers land in Kennung1 and
// Kennung2 (offsets 20 and 24 of the file, 16 and 20 after the Kennung),
// and the last SETVER wins.
TEST(Commands, SetverPatchesTheHeaderOnly) {
  // SAVEPARAMS sits between the two SETVERs to show that SETVER writes nothing between statements;
  // only 504 reaches the code.
  const ParseRun run = parse_macro(declarations + "SETVER(1, 2)\nSAVEPARAMS\nSETVER(3, 7)\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.statements(), Instructions{ins({504})});
  // Guards the slice below against a header shorter than the two fields.
  ASSERT_GE(run.bytes.size(), 24u);
  const std::vector<uint8_t> versions(run.bytes.begin() + 16, run.bytes.begin() + 24);
  // Each number is stored low byte first in four bytes, so 3 and 7 become 3,0,0,0 and 7,0,0,0, and
  // the earlier 1, 2 leave no trace.
  EXPECT_EQ(versions, (std::vector<uint8_t>{3, 0, 0, 0, 7, 0, 0, 0}));
}

// 2147483647 is the largest 32-bit signed value; low byte first it reads FF FF FF 7F, and the 0
// fills the second field with zeros.
TEST(Commands, SetverTakesTheLargestNumbers) {
  const ParseRun run = parse_macro(declarations + "SETVER(2147483647, 0)\n");
  ASSERT_GE(run.bytes.size(), 24u);
  const std::vector<uint8_t> versions(run.bytes.begin() + 16, run.bytes.begin() + 24);
  EXPECT_EQ(versions, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}));
}

// A statement that fails a check, what it still writes, and the exact report lines.
struct FailingCase {
  const char* statement;
  // Instructions written before the failing check stay in the output, as do those of a later
  // statement in the same source.
  Instructions instructions;  // what is written all the same
  // The full text of the reports, concatenated in the order they are given.
  std::string errors;
};

void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.statement; }

class FailingCommand : public ::testing::TestWithParam<FailingCase> {};

// The statement is compiled once, with no copy, so later lines show only what a case writes
// itself.
TEST_P(FailingCommand, ReportsAndWritesWhatComesBeforeTheCheck) {
  const ParseRun run = parse_macro(declarations + GetParam().statement + "\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, GetParam().errors);
  EXPECT_EQ(run.statements(), GetParam().instructions);
}

// Must match the diagnostics text exactly; unknown_type and type_does_not_fit end with a space,
// which belongs to the message.
const char* const not_integer = "Variable nicht vom Typ 'INTEGER'";
const char* const not_numeric = "Variable nicht 'DOUBLE' oder INTEGER";
const char* const unknown_type = "Unbekannter Variablentyp ";
const char* const unknown_parameter = "Unbekannter Parameternamen";
const char* const type_does_not_fit = "Variablentyp passt nicht zu Format ";

// An INTEGER check (210) fails before anything is written, while a numeric check (219) follows the
// text temporary it reads and is always paired with report 4; a command whose checked variable
// stands last, as in DLGSETINT, writes its whole call before reporting.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailingCommand,
    ::testing::Values(
        FailingCase{"CUTGG(P1, P2, P3, P4, P5, X)", {}, error_line(210, 6, not_integer)},
        FailingCase{"CUTKK(P1, P2, P3, P4, P5, P6, P7, P8, X)", {}, error_line(210, 6, not_integer)},
        FailingCase{"LOADINIT(\"Datei\", X)", {}, error_line(210, 6, not_integer)},
        // Checked after the prompt or key is in its temporary.
        FailingCase{"EINVAR(\"Wert\", P1)",
                    {ins_text(950, kS0, "Wert")},
                    error_line(219, 6, not_numeric) + error_line(4, 6, unknown_type)},
        FailingCase{"GETINIT(\"k\", P1)",
                    {ins_text(950, kS0, "k")},
                    error_line(219, 6, not_numeric) + error_line(4, 6, unknown_type)},
        FailingCase{"PUTINIT(\"k\", $UNBEKANNT)", {}, error_line(101, 6, unknown_parameter)},
        FailingCase{"GETINIT(\"k\", $UNBEKANNT)", {}, error_line(101, 6, unknown_parameter)},
        FailingCase{"EINPARAM($UNBEKANNT)", {}, error_line(101, 6, unknown_parameter)},
        FailingCase{"PUTBLOCVAR(1, P1)",
                    {ins({724, kI0, 1})},
                    error_line(219, 6, not_numeric) + error_line(4, 6, unknown_type)},
        // An undeclared point is an unknown parameter to these commands, and
        // its index keeps its temporary for the next statement.
        FailingCase{"GETBLOCPKT(1, Q9)\nGETBLOCPKT(2, P1)",
                    {ins({724, kI0, 1}), ins({724, kI1, 2}), ins({856, 5, kI1, kP1})},
                    error_line(201, 6, "Variable nicht deklariert") +
                        error_line(101, 6, unknown_parameter)},
        FailingCase{"PUTBLOCPKT(1, Q9)", {ins({724, kI0, 1})},
                    error_line(201, 6, "Variable nicht deklariert") +
                        error_line(101, 6, unknown_parameter)},
        // A declared variable of another kind is reported by its own rule
        // and written all the same.
        FailingCase{"PUTBLOCPKT(1, N)",
                    {ins({724, kI0, 1}), ins({857, 5, kI0, kN})},
                    error_line(260, 6, "Variable nicht vom Typ 'PUNKT'")},
        FailingCase{"DLGSETINT(1, X, 0, 10)",
                    {ins({724, kI0, 1}), ins({724, kI1, 0}), ins({724, kI2, 10}), ins({608, kI2}),
                     ins({608, kI1}), ins({608, kX}), ins({608, kI0}), ins({506}), ins({609, 4})},
                    error_line(210, 6, not_integer)},
        // The line's end is read before a window line is complete.
        FailingCase{"MWZEILE[1] = \"Wert\", N, 8, 2",
                    {ins({724, kI0, 1}), ins({724, kI1, 8}), ins({724, kI2, 2})},
                    error_line(291, 7, type_does_not_fit)},
        FailingCase{"MWZEILE[1] = \"Wert\", X, 8",
                    {ins({724, kI0, 1}), ins({724, kI1, 8})},
                    error_line(291, 7, type_does_not_fit)}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

}  // namespace
}  // namespace dravo::testing
