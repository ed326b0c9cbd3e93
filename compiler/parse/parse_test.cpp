// The parser: which sources it accepts, how it groups operators, how it
// recovers from syntax errors, and its stack limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "output/opcodes.h"
#include "parse/parse_fixture.h"
#include "parse/parse_value.h"
#include "base/readable_test_name.h"

namespace dravo::testing {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const std::string header = "BEGIN MAKRO M\n";
// Lines 1 and 2; a statement after it stands on line 3.
const std::string with_abc = header + "INTEGER A, B, C\n";

struct SourceCase {
  const char* what;
  std::string source;
  int result;
  std::string errors;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.what; }

class Sources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(Sources, GiveTheirResultAndSyntaxErrors) {
  const ParseRun run = parse_macro(GetParam().source);
  EXPECT_EQ(run.result, GetParam().result);
  EXPECT_EQ(run.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Parser, Sources,
    ::testing::Values(
        SourceCase{"empty", "", 0, ""},
        SourceCase{"header only", header, 0, ""},
        SourceCase{"blank lines, title and trailer",
                   "\n\n" + header + "MWTITEL = \"T\"\nENDE MAKRO\n", 0, ""},
        SourceCase{"blank lines only", "\n\n", 1, syntax_error(3)},
        SourceCase{"header words in lower case", "begin makro m\n", 1, syntax_error(1)},
        SourceCase{"header without a name", "BEGIN MAKRO\n", 1, syntax_error(2)},
        SourceCase{"statement before the header", "INTEGER A\n" + header, 1, syntax_error(1)},
        SourceCase{"title without its literal", header + "MWTITEL =\n", 1, syntax_error(3)},
        // The error after the header is recovered; FOR is dropped.
        SourceCase{"FOR on the first line", header + "FOR\nENDE MAKRO\n", 0, syntax_error(2)},
        SourceCase{"a lone dot", header + ".\nENDE MAKRO\n", 0, syntax_error(2)},
        // Each dropped token that still does not fit is reported anew.
        SourceCase{"condition without parentheses", with_abc + "IF TRUE THEN\nENDIF\n", 0,
                   syntax_error(3) + syntax_error(3) + syntax_error(4)},
        SourceCase{"missing operand before the line end", with_abc + "A = 1 +\nA = 2\n", 0,
                   syntax_error(4)},
        SourceCase{"commas in declarations are optional", header + "INTEGER A B, C\nA = B\n", 0,
                   ""},
        SourceCase{"label alone and before a statement",
                   header + "MARKE L1, L2\nL1:\nL2: GOTO L1\n", 0, ""},
        SourceCase{"trailer may be missing", with_abc + "A = 1\n", 0, ""},
        // The macro is complete after its trailer: no list is open to recover in.
        SourceCase{"words after the trailer", header + "ENDE MAKRO\nA\n", 1, syntax_error(3)},
        // The first error at end of input is handled like any other; at the
        // level of the main list the end of input is then accepted.
        SourceCase{"end of input inside ZOOM", header + "ZOOM\n", 0, syntax_error(3)},
        // End of input failing again right after its recovery gives up quietly.
        SourceCase{"end of input inside IF", header + "IF (TRUE) THEN\n", 1, syntax_error(3)},
        SourceCase{"end of input inside ELSE", header + "IF (TRUE) THEN\nELSE\n", 1,
                   syntax_error(4)},
        SourceCase{"end of input inside WHILE", header + "WHILE (TRUE)\n", 1, syntax_error(3)},
        SourceCase{"end of input inside REPEAT", header + "REPEAT\n", 1, syntax_error(3)},
        SourceCase{"end of input inside IF inside WHILE",
                   header + "WHILE (TRUE)\nIF (TRUE) THEN\n", 1, syntax_error(4)},
        // The line-end error is recovered; end of input is then the first
        // error at the end and still reported.
        SourceCase{"error at the last line end inside IF",
                   with_abc + "IF (TRUE) THEN\nA =\n", 1, syntax_error(5) + syntax_error(5)},
        SourceCase{"keywords that no rule uses",
                   header + "TO\nSTEP\nENDFOR\n", 0,
                   syntax_error(2) + syntax_error(3) + syntax_error(4)}),
    [](const ::testing::TestParamInfo<SourceCase>& info) {
      std::string name = info.param.what;
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

// A line's texts stay until the next line starts; more than one line can
// hold is kept empty, never written past the pool.
TEST(TokenTexts, KeepTextsUntilTheNextLineAndNeverOverflow) {
  TokenTexts texts;
  const std::string long_text(500, 'x');
  const auto keep = [&texts](const std::string& text) {
    const ParseValue token =
        ParseValue::with_text(static_cast<int32_t>(text.size()), texts.keep(text.data(), text.size()));
    return texts.text(token).text;
  };
  texts.next_token(false);
  const char* first = keep(long_text);
  const char* second = keep(long_text);
  const char* third = keep(long_text);
  EXPECT_EQ(std::string(first), long_text);
  EXPECT_EQ(std::string(second), long_text);
  EXPECT_EQ(std::string(third), "");
  texts.next_token(false);
  EXPECT_EQ(std::string(keep("a")), "a");
  EXPECT_EQ(std::string(first), long_text);
  texts.next_token(true);
  EXPECT_EQ(std::string(keep(long_text)), long_text);
  EXPECT_EQ(texts.text(ParseValue{}).text, std::string());
}

TEST(Parser, EmptySourceWritesNothing) {
  const ParseRun run = parse_macro("");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.bytes.empty());
}

TEST(Parser, KeywordsAreKnownOnTheLineAfterTheHeader) {
  const ParseRun run = parse_macro(header + "MWTITEL = \"Titel\"\n");
  ASSERT_EQ(run.result, 0);
  ASSERT_FALSE(run.instructions.empty());
  EXPECT_EQ(run.instructions.front(), ins_text(op::TITEL, 0, "Titel"));
}

// The name is entered before the next one is looked up.
TEST(Parser, NameDeclaredTwiceOnOneLineIsSeen) {
  const ParseRun run = parse_macro(header + "INTEGER A A\n");
  EXPECT_EQ(run.errors, " Fehler 202 in Zeile 2: Variable bereits deklariert\n");
}

TEST(Parser, ThirtySyntaxErrorsAreAllCounted) {
  const ParseRun run = parse_macro(header + repeated(".\n", 30));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.error_count, 30);
  std::string expected;
  for (int line = 2; line <= 31; ++line) expected += syntax_error(line);
  EXPECT_EQ(run.errors, expected);
}

// Syntax errors count towards the limit, which the next numbered error checks.
TEST(Parser, NumberedErrorAfterNineteenSyntaxErrorsEndsTheRun) {
  const ParseRun run = parse_macro(header + repeated(".\n", 19) + "X = 1\n.\n");
  EXPECT_EQ(run.end_status, 1);
  EXPECT_EQ(run.error_count, 20);
  const std::string tail =
      " Fehler 201 in Zeile 21: Variable nicht deklariert\n"
      " Zu viele Fehler ! \n Interpretieren abgebrochen\n";
  ASSERT_GE(run.errors.size(), tail.size());
  EXPECT_EQ(run.errors.substr(run.errors.size() - tail.size()), tail);
}

// At the deepest point of A = (((...(1)...))) the stack holds state 0,
// blank_lines, macro_header, statements, close_simple, num_var, '=', the n
// '(' and then ')' above the literal's expr: 9 + n entries. Filling the 200th
// is exhaustion.
std::string nested_assignment(int parentheses) {
  return with_abc + "A = " + repeated("(", parentheses) + "1" + repeated(")", parentheses) + "\n";
}

TEST(Parser, NestingUpTo199StackEntriesIsAccepted) {
  const ParseRun run = parse_macro(nested_assignment(190));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, "");
}

TEST(Parser, FillingThe200thStackEntryIsExhaustion) {
  const ParseRun run = parse_macro(nested_assignment(191));
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.errors, syntax_error(3));
  EXPECT_EQ(run.error_count, 1);
}

// The grouping shows in the order of reductions: operands (186 variable,
// 184 integer literal, 173/174 TRUE/FALSE) and operators (177 to 182,
// 168 to 172).
struct GroupingCase {
  std::string statement;
  std::vector<int> reductions;
};

void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.statement; }

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, ShowsInTheOrderOfReductions) {
  const ParseRun run = parse_macro(with_abc + GetParam().statement + "\n");
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(run.errors, "");
  const std::set<int> shown{168, 169, 170, 171, 172, 173, 174, 177, 178,
                            179, 180, 181, 182, 184, 186};
  std::vector<int> seen;
  std::copy_if(run.rules.begin(), run.rules.end(), std::back_inserter(seen),
               [&](int rule) { return shown.count(rule) != 0; });
  EXPECT_EQ(seen, GetParam().reductions);
}

INSTANTIATE_TEST_SUITE_P(
    Parser, Grouping,
    ::testing::Values(
        GroupingCase{"A = -A*B", {186, 182, 186, 179}},            // (-A)*B
        GroupingCase{"A = -2*3", {184, 182, 184, 179}},            // (-2)*3
        GroupingCase{"A = A-B-C", {186, 186, 178, 186, 178}},      // (A-B)-C
        GroupingCase{"A = A/B/C", {186, 186, 180, 186, 180}},      // (A/B)/C
        GroupingCase{"A = A+B*C", {186, 186, 186, 179, 177}},      // A+(B*C)
        GroupingCase{"A = A*B-C", {186, 186, 179, 186, 178}},      // (A*B)-C
        GroupingCase{"A = (A+B)*C", {186, 186, 177, 181, 186, 179}},
        GroupingCase{"A = A - -B", {186, 186, 182, 178}},
        // A OR (B AND C)
        GroupingCase{"IF ((A < 1) OR (B < 2) AND (C < 3)) THEN\nENDIF",
                     {186, 184, 172, 171, 186, 184, 172, 171, 186, 184, 172, 171, 169, 168}},
        // (A AND B) OR C
        GroupingCase{"IF ((A < 1) AND (B < 2) OR (C < 3)) THEN\nENDIF",
                     {186, 184, 172, 171, 186, 184, 172, 171, 169, 186, 184, 172, 171, 168}},
        // (NOT A) AND B
        GroupingCase{"IF (NOT (A < 1) AND (B < 2)) THEN\nENDIF",
                     {186, 184, 172, 171, 170, 186, 184, 172, 171, 169}},
        // (TRUE OR FALSE) OR TRUE
        GroupingCase{"IF (TRUE OR FALSE OR TRUE) THEN\nENDIF", {173, 174, 168, 173, 168}},
        // The arithmetic binds tighter than the comparison.
        GroupingCase{"IF (A + 1 < B * 2) THEN\nENDIF", {186, 184, 177, 186, 184, 179, 172}}),
    [](const auto& info) { return test_name_from_code(info.param.statement); });

// Instructions of the recovery cases: A, B, C are 124 to 126, the labels'
// block starts at 113 + 13 + 10 + 1 + 4 = 141, so the generated marks are
// 142, 143, ...; the statements begin at 28 + 12 (TITEL) + 48 (blocks) = 88.
constexpr int32_t A = 124, L0 = 142, L1 = 143;

// The WHILE stays open across the error, and ENDWHILE closes it.
TEST(Recovery, ErrorInsideWhileLeavesItOpen) {
  const ParseRun run = parse_macro(with_abc + "WHILE (TRUE)\n.\nA = 1\nENDWHILE\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, syntax_error(4));
  // 88 LABEL L0, 96 SETINT, 108 JMP1, 120 SETINT, 132 ASSINT, 144 JMPU,
  // 152 LABEL L1.
  const std::vector<std::string> laid_out{
      ins({op::LABEL, L0}),      ins({op::SETINT, I0, 0}), ins({op::JMP1, I0, 152}),
      ins({op::SETINT, I0, 1}),  ins({op::ASSINT, A, I0}), ins({op::JMPU, 88}),
      ins({op::LABEL, L1})};
  EXPECT_EQ(run.statements(), laid_out);
}

// The bad first line still gets the title and the block instructions, once:
// both empty rules are reduced before the error shows, and the recovery
// resumes after them.
TEST(Recovery, ErrorOnTheFirstLineWritesTitleAndBlocksOnce) {
  const ParseRun run = parse_macro(header + ")\n)\nENDE MAKRO\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, syntax_error(2) + syntax_error(3));
  EXPECT_EQ(run.instructions,
            (std::vector<std::string>{ins_text(op::TITEL, 0, ""), ins({op::INTOA, 113, 10}),
                                      ins({op::DBLOA, 123, 10}), ins({op::PKTOA, 133, 1}),
                                      ins({op::STROA, 134, 4}), ins({op::MAKEND})}));
}

// REPEAT's body recovers, and UNTIL still ends the loop: 88 L0, 96 SETINT,
// 108 ASSINT, 120 SETINT 1 (FALSE), 132 JMP0, 144 JMPU L0, 152 L1.
TEST(Recovery, ErrorInsideRepeatLeavesItOpen) {
  const ParseRun run = parse_macro(with_abc + "REPEAT\nA = 1 1\nUNTIL (FALSE)\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, syntax_error(4));
  const std::vector<std::string> laid_out{
      ins({op::LABEL, L0}),     ins({op::SETINT, I0, 1}), ins({op::ASSINT, A, I0}),
      ins({op::SETINT, I0, 1}), ins({op::JMP0, I0, 152}), ins({op::JMPU, 88}),
      ins({op::LABEL, L1})};
  EXPECT_EQ(run.statements(), laid_out);
}

// Errors in both branches: each LABEL is written once, with its mark.
TEST(Recovery, ErrorsInsideIfAndElseLeaveTheLayoutWhole) {
  const ParseRun run =
      parse_macro(with_abc + "IF (TRUE) THEN\n)\nELSE\n)\nA = 1\nENDIF\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, syntax_error(4) + syntax_error(6));
  // 88 SETINT, 100 JMP1, 112 JMPU, 120 LABEL L1, 128 SETINT, 140 ASSINT,
  // 152 LABEL L2.
  const std::vector<std::string> laid_out{
      ins({op::SETINT, I0, 0}), ins({op::JMP1, I0, 120}), ins({op::JMPU, 152}),
      ins({op::LABEL, L0}),     ins({op::SETINT, I0, 1}), ins({op::ASSINT, A, I0}),
      ins({op::LABEL, L1})};
  EXPECT_EQ(run.statements(), laid_out);
}

}  // namespace
}  // namespace dravo::testing
