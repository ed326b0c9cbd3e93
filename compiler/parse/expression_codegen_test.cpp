// What declarations, expressions, string operands and assignments compile to,
// and the errors they report. Expected instructions are worked out by hand
// from the symbol numbering: the 113 keywords, then per kind its temporaries
// and its variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/opcodes.h"
#include "parse/parse_fixture.h"
#include "base/readable_test_name.h"

namespace dravo::testing {
namespace {

using Code = std::vector<std::string>;

const std::string header = "BEGIN MAKRO M\n";

// The worked example, as the listing shows it.
TEST(Declarations, IntegerAndDoubleThenIncrement) {
  const ParseRun run = parse_macro(header + "INTEGER A\nDOUBLE X\nA = A + 1\nENDE MAKRO\n");
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.listing,
            "Version           8\n"
            "Bildpointer       0\n"
            "Dlgpointer        0      0\n"
            "Version 1, 2      0      0\n"
            "TITEL           951      0      0 \n"
            "INTOA           715    113     11\n"
            "DBLOA           716    124     11\n"
            "PKTOA           717    135      1\n"
            "STROA           718    136      4\n"
            "SETINT          724    114      1\n"
            "ADDI            811    114    124,    114\n"
            "ASSINT          721    124    114\n"
            "MAKEND          501\n");
}

// INTEGER A: $I0 114, A 124; DOUBLE X: $D0 125, X 135.
TEST(Declarations, IntegerLiteralIntoDouble) {
  const ParseRun run = parse_macro(header + "INTEGER A\nDOUBLE X\nX = 1\n");
  EXPECT_EQ(run.statements(),
            (Code{ins({op::SETINT, 114, 1}), ins({op::TODBL, 125, 114}),
                  ins({op::ASSDBL, 135, 125})}));
}

// Without sections all 25 temporaries come at the end of the declarations.
TEST(Declarations, BlocksWithoutAnySection) {
  const ParseRun run = parse_macro(header + "ENDE MAKRO\n");
  EXPECT_EQ(run.instructions,
            (Code{ins_text(op::TITEL, 0, ""), ins({op::INTOA, 113, 10}), ins({op::DBLOA, 123, 10}),
                  ins({op::PKTOA, 133, 1}), ins({op::STROA, 134, 4}), ins({op::MAKEND})}));
}

// Each kind's temporaries open its block, before its variables, even where an
// earlier kind's section was skipped.
TEST(Declarations, TemporariesOpenEveryBlock) {
  const ParseRun run = parse_macro(header + "PUNKT P\nCHARACTER S\nMARKE L\nL:\n");
  // $I 114..123, $D 124..133, $P0 134, P 135, $S 136..139, S 140, L 141.
  EXPECT_EQ(run.instructions,
            (Code{ins_text(op::TITEL, 0, ""), ins({op::INTOA, 113, 10}), ins({op::DBLOA, 123, 10}),
                  ins({op::PKTOA, 133, 2}), ins({op::STROA, 135, 5}), ins({op::LABEL, 141}),
                  ins({op::MAKEND})}));
}

struct ErrorCase {
  const char* what;
  std::string source;
  std::string errors;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, AreReportedWithTheirLine) {
  const ParseRun run = parse_macro(header + GetParam().source);
  EXPECT_EQ(run.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    CodeGen, Errors,
    ::testing::Values(
        ErrorCase{"INTEGER after DOUBLE", "DOUBLE X\nINTEGER A\n",
                  fehler(211, 3, "INTEGER-Deklarationen hier nicht erlaubt")},
        ErrorCase{"INTEGER twice", "INTEGER A\nINTEGER B\n", ""},
        ErrorCase{"DOUBLE after PUNKT", "PUNKT P\nDOUBLE X\n",
                  fehler(221, 3, "DOUBLE-Deklarationen hier nicht erlaubt")},
        ErrorCase{"PUNKT after CHARACTER", "CHARACTER S\nPUNKT P\n",
                  fehler(261, 3, "PUNKT-Deklarationen hier nicht erlaubt")},
        ErrorCase{"CHARACTER after MARKE", "MARKE L\nCHARACTER S\n",
                  fehler(271, 3, "STRING-Deklarationen hier nicht erlaubt")},
        ErrorCase{"MARKE after a statement", "INTEGER A\nA = 1\nMARKE L\n",
                  fehler(281, 4, "MARKE-Deklarationen hier nicht erlaubt")},
        ErrorCase{"name declared again in another section", "INTEGER A\nDOUBLE A\n",
                  fehler(202, 3, "Variable bereits deklariert")},
        // Z is told from a point by the line end after it, so the line
        // counter has moved on; so has it for the assignment itself.
        ErrorCase{"undeclared value", "INTEGER A\nA = Z\n",
                  fehler(201, 4, "Variable nicht deklariert") +
                      fehler(4, 4, "Unbekannter Variablentyp ")},
        ErrorCase{"point as a number", "PUNKT P\nP = 1\n",
                  fehler(219, 3, "Variable nicht 'DOUBLE' oder INTEGER") +
                      fehler(4, 4, "Unbekannter Variablentyp ")},
        ErrorCase{"number as a point", "INTEGER A\nDOUBLE X\nX = DISTANZ(A, A)\n",
                  fehler(260, 4, "Variable nicht vom Typ 'PUNKT'") +
                      fehler(260, 4, "Variable nicht vom Typ 'PUNKT'")},
        ErrorCase{"double where an integer variable is wanted",
                  "DOUBLE X\nDLGSETINT(1, X, 0, 10)\n",
                  fehler(210, 3, "Variable nicht vom Typ 'INTEGER'")},
        ErrorCase{"integer where a double variable is wanted",
                  "INTEGER A\nDLGSETDBL(1, A, 0, 10, 2)\n",
                  fehler(220, 3, "Variable nicht vom Typ 'DOUBLE'")},
        // Unary minus and ABS give the operand back and test its kind, each
        // reporting a point; ABS also asks for a temporary of its kind.
        ErrorCase{"minus of a point", "INTEGER A\nPUNKT P\nA = -P\n",
                  fehler(219, 5, "Variable nicht 'DOUBLE' oder INTEGER") +
                      fehler(4, 5, "Unbekannter Variablentyp ") +
                      fehler(4, 5, "Unbekannter Variablentyp ") +
                      fehler(4, 5, "Unbekannter Variablentyp ")},
        ErrorCase{"ABS of a point", "INTEGER A\nPUNKT P\nA = ABS(P)\n",
                  fehler(219, 4, "Variable nicht 'DOUBLE' oder INTEGER") +
                      fehler(4, 4, "Unbekannter Variablentyp ") +
                      fehler(4, 4, "Unbekannter Variablentyp ") +
                      fehler(4, 4, "Unbekannter Variablentyp ") +
                      fehler(4, 5, "Unbekannter Variablentyp ")},
        ErrorCase{"DBLE of a point", "DOUBLE X\nPUNKT P\nX = DBLE(P)\n",
                  fehler(219, 4, "Variable nicht 'DOUBLE' oder INTEGER") +
                      fehler(4, 4, "Unbekannter Variablentyp ") +
                      fehler(4, 5, "Unbekannter Variablentyp ")},
        ErrorCase{"unknown parameter as a value", "DOUBLE X\nX = $NIX\n",
                  fehler(101, 3, "Unbekannter Parameternamen") +
                      fehler(4, 4, "Unbekannter Variablentyp ")},
        ErrorCase{"unknown parameter assigned", "$NIX = 1\n",
                  fehler(101, 3, "Unbekannter Parameternamen")},
        ErrorCase{"text parameter assigned a number", "$NAME = 1\n",
                  fehler(102, 3, "Parameter ist 'TEXT'")},
        ErrorCase{"unknown parameter assigned a text", "$NIX = \"a\"\n",
                  fehler(21, 2, "Text nur in Text-Menue !")},
        ErrorCase{"numeric parameter assigned a text", "$RADIUS = \"a\"\n",
                  fehler(103, 2, "Parameter ist 'DOUBLE' bzw. 'INTEGER'")},
        ErrorCase{"numeric parameter into a string", "CHARACTER S\nS = $LAYER\n",
                  fehler(103, 3, "Parameter ist 'DOUBLE' bzw. 'INTEGER'")},
        ErrorCase{"unknown parameter into a string", "CHARACTER S\nS = $NIX\n",
                  fehler(101, 3, "Unbekannter Parameternamen")},
        ErrorCase{"GETSTRING of a numeric parameter", "CHARACTER S\nS = GETSTRING($RADIUS)\n",
                  fehler(103, 3, "Parameter ist 'DOUBLE' bzw. 'INTEGER'")},
        ErrorCase{"GETSTRING of an unknown parameter", "CHARACTER S\nS = GETSTRING($NIX)\n",
                  fehler(101, 3, "Unbekannter Parameternamen")},
        // Eleven integer literals wait at once for their additions.
        ErrorCase{"eleventh integer temporary", "INTEGER A\nA = 1+(1+(1+(1+(1+(1+(1+(1+(1+(1+1)))))))))\n",
                  fehler(3, 3, "Anzahl der Hilfsvariablen ueberschritten ")}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A refused section's names still go in: with the kind of the last section
// opened, or as INTEGER when none ever was.
TEST(Declarations, RefusedSectionEntersItsNamesWithTheLastKind) {
  const ParseRun run = parse_macro(header + "DOUBLE X\nINTEGER A\nA = 2.5\n");
  // $D0 124, X 134, A 135.
  EXPECT_EQ(run.statements(), (Code{ins_real(op::SETDBL, 124, 2.5), ins({op::ASSDBL, 135, 124})}));
}

// Entered as INTEGER rather than with kind 0, B is a variable that the
// assignment accepts (the run has failed already).
TEST(Declarations, NamesOfARefusedFirstSectionAreStillDeclared) {
  const ParseRun run = parse_macro(header + "$LAYER = 1\nINTEGER B\nB = 2\n");
  EXPECT_EQ(run.errors, fehler(211, 3, "INTEGER-Deklarationen hier nicht erlaubt"));
}

struct CodeCase {
  std::string statement;
  Code code;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.statement; }

// INTEGER A: $I0 114, $I1 115, A 124. DOUBLE X: $D0 125, $D1 126, X 135.
// PUNKT P, Q, R: P 137, Q 138, R 139. CHARACTER S: $S0 140, $S1 141, S 144.
const std::string declarations = "INTEGER A\nDOUBLE X\nPUNKT P, Q, R\nCHARACTER S\n";
constexpr int32_t A = 124, X = 135, P = 137, Q = 138, R = 139, S = 144;
constexpr int32_t i0 = 114, i1 = 115, d0 = 125, d1 = 126, s0 = 140, s1 = 141;

class Statements : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Statements, CompileTo) {
  const ParseRun run = parse_macro(header + declarations + GetParam().statement + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.statements(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Statements,
    ::testing::Values(
        CodeCase{"X = 2.5", {ins_real(op::SETDBL, d0, 2.5), ins({op::ASSDBL, X, d0})}},
        CodeCase{"A = X", {ins({op::TOINT, i0, X}), ins({op::ASSINT, A, i0})}},
        CodeCase{"A = A - 2",
                 {ins({op::SETINT, i0, 2}), ins({op::SUBI, i0, A, i0}), ins({op::ASSINT, A, i0})}},
        // The INTEGER operand is converted into a DOUBLE temporary first.
        CodeCase{"X = A * 1.5",
                 {ins_real(op::SETDBL, d0, 1.5), ins({op::TODBL, d1, A}),
                  ins({op::MUL, d0, d1, d0}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = X / A",
                 {ins({op::TODBL, d0, A}), ins({op::DIV, d0, X, d0}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = X + X", {ins({op::ADD, d0, X, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"A = -A", {ins({op::UMINI, i0, A}), ins({op::ASSINT, A, i0})}},
        CodeCase{"X = -X", {ins({op::UMIN, d0, X}), ins({op::ASSDBL, X, d0})}},
        // The result takes the place of the operand given back.
        CodeCase{"A = -(A + 1)",
                 {ins({op::SETINT, i0, 1}), ins({op::ADDI, i0, A, i0}), ins({op::UMINI, i0, i0}),
                  ins({op::ASSINT, A, i0})}},
        CodeCase{"X = P.X", {ins({op::GETPKO, d0, P, 1}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = P.Z - Q.y",
                 {ins({op::GETPKO, d0, P, 3}), ins({op::GETPKO, d1, Q, 2}),
                  ins({op::SUB, d0, d0, d1}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"P.Y = 2",
                 {ins({op::SETINT, i0, 2}), ins({op::TODBL, d0, i0}), ins({op::SETPKO, P, 2, d0})}},
        CodeCase{"Q.X = X", {ins({op::SETPKO, Q, 1, X})}},
        CodeCase{"R.z = X", {ins({op::SETPKO, R, 3, X})}},
        // An integer parameter comes as a DOUBLE and is converted back.
        CodeCase{"A = $LAYER",
                 {ins({op::ASSPAR, d0, 12}), ins({op::TOINT, i0, d0}), ins({op::ASSINT, A, i0})}},
        CodeCase{"X = $RADIUS", {ins({op::ASSPAR, d0, 13}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"$RADIUS = A", {ins({op::TODBL, d0, A}), ins({op::SETPAR, 13, d0})}},
        CodeCase{"$LAYER = X", {ins({op::SETPAR, 12, X})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

INSTANTIATE_TEST_SUITE_P(
    Functions, Statements,
    ::testing::Values(
        CodeCase{"X = WURZEL(X)", {ins({op::SQRT, d0, X}), ins({op::ASSDBL, X, d0})}},
        // The second operand stays allocated: the result does not overwrite it.
        CodeCase{"X = POT(A, 2)",
                 {ins({op::TODBL, d0, A}), ins({op::SETINT, i0, 2}), ins({op::TODBL, d1, i0}),
                  ins({op::POT, d1, d0, d1}), ins({op::ASSDBL, X, d1})}},
        CodeCase{"X = DBLE(A)", {ins({op::TODBL, d0, A}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = DBLE(X)", {ins({op::ASSDBL, X, X})}},
        CodeCase{"A = INT(X)", {ins({op::TOINT, i0, X}), ins({op::ASSINT, A, i0})}},
        CodeCase{"A = INT(A + 1)",
                 {ins({op::SETINT, i0, 1}), ins({op::ADDI, i0, A, i0}), ins({op::ASSINT, A, i0})}},
        CodeCase{"X = DISTANZ(P, Q)", {ins({op::DIST, d0, P, Q}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = WINKEL(Q, P)", {ins({op::WINK, d0, Q, P}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"A = ABS(A)", {ins({op::ABS_INT, i0, A}), ins({op::ASSINT, A, i0})}},
        CodeCase{"X = ABS(X)", {ins({op::ABS_DBL, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = ACOS(X)", {ins({op::ACOS, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = ASIN(X)", {ins({op::ASIN, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = ATAN(X)", {ins({op::ATAN, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = COS(A)",
                 {ins({op::TODBL, d0, A}), ins({op::COS, d0, d0}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = SIN(X)", {ins({op::SIN, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = TAN(X)", {ins({op::TAN, d0, X}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"X = DISTPG(P, Q, R)", {ins({op::DISTPG, d0, P, Q, R}), ins({op::ASSDBL, X, d0})}},
        CodeCase{"A = IRECHTS(R, Q, P)", {ins({op::IRECHTS, i0, R, Q, P}), ins({op::ASSINT, A, i0})}},
        CodeCase{"A = FONTNUMMER(S)", {ins({op::FONTNUMMER, i0, S}), ins({op::ASSINT, A, i0})}},
        CodeCase{"A = LTYPNUMMER(\"STRICH\")",
                 {ins_text(op::SETSTR, s0, "STRICH"), ins({op::LTYPNUMMER, i0, s0}),
                  ins({op::ASSINT, A, i0})}},
        CodeCase{"A = STRCMP(S, \"ab\")",
                 {ins_text(op::SETSTR, s0, "ab"), ins({op::STRCMP, i0, S, s0}),
                  ins({op::ASSINT, A, i0})}},
        CodeCase{"A = STRLEN(S)", {ins({op::STRLEN, i0, S}), ins({op::ASSINT, A, i0})}},
        CodeCase{"X = TEXTLAENGE(S)", {ins({op::TEXTLAENGE, d0, S}), ins({op::ASSDBL, X, d0})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

INSTANTIATE_TEST_SUITE_P(
    Strings, Statements,
    ::testing::Values(
        CodeCase{"S = \"abc\"", {ins_text(op::SETSTR, s0, "abc"), ins({op::STRCPY, S, s0})}},
        CodeCase{"S = \"\"", {ins_text(op::SETSTR, s0, ""), ins({op::STRCPY, S, s0})}},
        CodeCase{"S = S", {ins({op::STRCPY, S, S})}},
        CodeCase{"S = GETSTRING($NAME)", {ins({op::GETPTX, s0, 14}), ins({op::STRCPY, S, s0})}},
        CodeCase{"S = $NAME", {ins({op::GETPTX, S, 14})}},
        CodeCase{"$NAME = S", {ins({op::SETPTX, 14, S})}},
        CodeCase{"$NAME = \"Plan\"", {ins_text(op::SETSTR, s0, "Plan"), ins({op::SETPTX, 14, s0})}},
        // The temporary holds the format text first, then the result.
        CodeCase{"S = VARTEXT(X, (I5))",
                 {ins_text(op::SETSTR, s0, "(I5)"), ins({op::VARITXT, s0, X, s0}),
                  ins({op::STRCPY, S, s0})}},
        CodeCase{"S = VARTEXT(A, ( f8.3 ))",
                 {ins({op::TODBL, d0, A}), ins_text(op::SETSTR, s0, "(f8.3)"),
                  ins({op::VARFTXT, s0, d0, s0}), ins({op::STRCPY, S, s0})}},
        CodeCase{"S = EINTEXT(\"Name?\")",
                 {ins_text(op::SETSTR, s0, "Name?"), ins({op::EINTEXT, s0, s0}),
                  ins({op::STRCPY, S, s0})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

INSTANTIATE_TEST_SUITE_P(
    Logic, Statements,
    ::testing::Values(
        CodeCase{"IF (TRUE) THEN\nENDIF", {ins({op::SETINT, i0, 0}), ins({op::JMP1, i0, 112}),
                                           ins({op::LABEL, 145})}},
        CodeCase{"IF (FALSE OR TRUE AND TRUE) THEN\nENDIF",
                 {ins({op::SETINT, i0, 1}), ins({op::SETINT, i1, 0}), ins({op::SETINT, 116, 0}),
                  ins({op::ANDI, i1, i1, 116}), ins({op::ORI, i0, i0, i1}),
                  ins({op::JMP1, i0, 168}), ins({op::LABEL, 145})}},
        CodeCase{"IF (NOT (A >= 1)) THEN\nENDIF",
                 {ins({op::SETINT, i0, 1}), ins({op::GEI, i0, A, i0}), ins({op::NOTI, i0, i0}),
                  ins({op::JMP1, i0, 140}), ins({op::LABEL, 145})}},
        // A DOUBLE comparison is converted to INTEGER for the jump.
        CodeCase{"IF (X <> A) THEN\nENDIF",
                 {ins({op::TODBL, d0, A}), ins({op::NE, d0, X, d0}), ins({op::TOINT, i0, d0}),
                  ins({op::JMP1, i0, 140}), ins({op::LABEL, 145})}},
        CodeCase{"IF (NOT (X < X) OR (X > X)) THEN\nENDIF",
                 {ins({op::LT, d0, X, X}), ins({op::NOT, d0, d0}), ins({op::GT, d1, X, X}),
                  ins({op::OR, d0, d0, d1}), ins({op::TOINT, i0, d0}), ins({op::JMP1, i0, 172}),
                  ins({op::LABEL, 145})}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// Temporaries are given back at the end of a statement, except after
// assignments that do not reset: here a text to a numeric parameter.
TEST(Assignments, FailedTextParameterKeepsItsTemporary) {
  const ParseRun run = parse_macro(header + declarations + "$RADIUS = \"a\"\nS = \"b\"\n");
  EXPECT_EQ(run.statements(),
            (Code{ins_text(op::SETSTR, s0, "a"), ins_text(op::SETSTR, s1, "b"),
                  ins({op::STRCPY, S, s1})}));
}

TEST(Assignments, TextParameterInAnExpressionIsShownOnTheConsole) {
  const ParseRun run = parse_macro(header + declarations + "X = $BLATT\n");
  EXPECT_EQ(run.out, " $1: 15, paramtyp: 4\n");
  EXPECT_EQ(run.errors, fehler(102, 6, "Parameter ist 'TEXT'") +
                            fehler(4, 7, "Unbekannter Variablentyp "));
}

}  // namespace
}  // namespace dravo::testing
