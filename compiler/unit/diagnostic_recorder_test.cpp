// Each numbered error stands on the token it concerns: the name, label,
// menu, parameter or section keyword, also when the parser had read past it
// (to the next token, or past the line's end, which dravomac prints with
// the next line's number). The console text stays what dravomac prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "base/diagnostics.h"
#include "unit/compile_source.h"
#include "unit/loaded_standard_definitions.h"

namespace dravo {
namespace {

struct PlaceCase {
  std::string name;
  std::string body;  // between "BEGIN MAKRO T" (line 1) and "ENDE MAKRO"
  int32_t number;
  SourceSpan where;
  int32_t printed_line;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ErrorPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ErrorPlace, CoversTheTokenConcerned) {
  const PlaceCase& c = GetParam();
  const CompileResult r = compile_source("BEGIN MAKRO T\n" + c.body + "ENDE MAKRO\n", standard());
  const Diagnostic* found = nullptr;
  for (const Diagnostic& d : r.diagnostics)
    if (d.number == c.number && found == nullptr) found = &d;
  ASSERT_NE(found, nullptr) << r.console_err;
  EXPECT_EQ(found->where, c.where) << found->where.line << ":" << found->where.column << "+"
                                   << found->where.length << "\n" << r.console_err;
  EXPECT_EQ(found->printed_line, c.printed_line);
  EXPECT_EQ(found->console, " Fehler " + std::to_string(c.number) + " in Zeile " +
                                std::to_string(c.printed_line) + ": " + error_text(c.number) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorPlace,
    testing::Values(
        PlaceCase{"UndeclaredAssignedName", "INTEGER I\nK = 1\n", 201, {3, 0, 1}, 3},
        PlaceCase{"UndeclaredNameInsideAnExpression", "INTEGER I\nI = K + 1\n", 201, {3, 4, 1}, 3},
        PlaceCase{"UndeclaredNameAtTheLineEnd", "INTEGER I\nI = 1 + KK\n", 201, {3, 8, 2}, 4},
        PlaceCase{"UnknownTypeOfAnUndeclaredTarget", "INTEGER I\nK = I\n", 4, {3, 0, 1}, 4},
        PlaceCase{"DeclaredTwice", "INTEGER I, I\n", 202, {2, 11, 1}, 2},
        PlaceCase{"NotInteger", "DOUBLE X\nLOADINIT(\"a\", X)\n", 210, {3, 14, 1}, 3},
        PlaceCase{"NotNumeric", "PUNKT P\nEINVAR(\"a\", P)\n", 219, {3, 12, 1}, 3},
        PlaceCase{"NotDouble", "INTEGER I\nDLGSETDBL(1, I, 1.0, 2.0, 3)\n", 220, {3, 13, 1}, 3},
        PlaceCase{"NotPoint", "INTEGER I\nSETPUNKT(I)\n", 260, {3, 9, 1}, 3},
        PlaceCase{"IntegerSectionTooLate", "DOUBLE X\nINTEGER I\n", 211, {3, 0, 7}, 3},
        PlaceCase{"DoubleSectionTooLate", "PUNKT P\nDOUBLE X\n", 221, {3, 0, 6}, 3},
        PlaceCase{"PointSectionTooLate", "CHARACTER T\nPUNKT P\n", 261, {3, 0, 5}, 3},
        PlaceCase{"CharacterSectionTooLate", "MARKE M\nCHARACTER T\n", 271, {3, 0, 9}, 3},
        PlaceCase{"LabelPlacedTwice", "MARKE M\nM:\nM:\n", 283, {4, 0, 1}, 4},
        PlaceCase{"GotoAVariable", "INTEGER I\nGOTO I\n", 282, {3, 5, 1}, 3},
        PlaceCase{"UnknownMenu", "#UNBEKANNT\n", 11, {2, 0, 10}, 3},
        PlaceCase{"MenuBeginInsideABlock", "BEGIN #ZEICHNEN\nBEGIN #TEXT\nENDE #TEXT\nENDE #ZEICHNEN\n", 13,
                  {3, 6, 5}, 4},
        PlaceCase{"AnotherMenuInsideABlock", "BEGIN #ZEICHNEN\n#TEXT\nENDE #ZEICHNEN\n", 12, {3, 0, 5}, 4},
        PlaceCase{"MenuEndOfAnotherMenu", "BEGIN #ZEICHNEN\nENDE #TEXT\n", 14, {3, 5, 5}, 4},
        PlaceCase{"UnknownParameter", "$UNBEKANNT = 1.0\n", 101, {2, 0, 10}, 3},
        PlaceCase{"TextParameterGivenANumber", "$NAME = 1.0\n", 102, {2, 0, 5}, 3},
        PlaceCase{"NumericParameterGivenToAText", "CHARACTER T\nT = $RADIUS\n", 103, {3, 4, 7}, 3},
        PlaceCase{"TextToAnUnknownParameter", "$UNBEKANNT = \"Arial\"\n", 21, {2, 0, 10}, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dravo
