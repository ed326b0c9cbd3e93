// What a syntax error says the parser expected: the tables' token names in
// words, each once, up to the bound and no further.
#include "parse/expected_tokens.h"

#include <gtest/gtest.h>

namespace dravo {
namespace {

TEST(ExpectedText, NamesEachWordOnceTheLastAfterOder) {
  EXPECT_EQ(expected_text({"THEN"}), "THEN");
  EXPECT_EQ(expected_text({"ENDIF", "ELSE"}), "ENDIF oder ELSE");
  EXPECT_EQ(expected_text({"EOL", "IDENT", "\"end of file\""}), "Zeilenende, Name oder Dateiende");
  // The four operators are one word; the formats too.
  EXPECT_EQ(expected_text({"'+'", "'-'", "'*'", "'/'", "')'"}), "Rechenzeichen oder ')'");
  EXPECT_EQ(expected_text({"INTFORMAT", "REALFORMAT"}), "Format");
}

TEST(ExpectedText, SaysNothingBeyondTheBound) {
  EXPECT_EQ(expected_text({}), "");
  EXPECT_EQ(expected_text({"A", "B", "C", "D"}), "A, B, C oder D");
  EXPECT_EQ(expected_text({"A", "B", "C", "D", "E"}), "");
  static_assert(max_expected_alternatives == 4);
}

}  // namespace
}  // namespace dravo
