// The index and the placed diagnostics of a compilation in memory, on small
// sources: tokens with their classes and columns in the source as given,
// names with declaration, placement and uses, blocks with their lines.
#include "unit/compile_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "unit/loaded_standard_definitions.h"

namespace dravo {
namespace {

CompileResult indexed(const std::string& source) {
  return compile_source(source, standard(), {.index = true});
}

// A macro with a string header, a reference in a line with a comment after
// it, a jump to a label placed later, and an IF with ELSE.
const std::string demo =
    "@1 = \"Hallo\"\n"                 // 1
    "BEGIN MAKRO DEMO\n"               // 2
    "INTEGER I\n"                      // 3
    "DOUBLE X\n"                       // 4
    "CHARACTER T\n"                    // 5
    "MARKE OBEN, UNTEN\n"              // 6
    "GOTO UNTEN\n"                     // 7
    "OBEN: I = I + 1\n"                // 8
    "IF (I < 10) THEN\n"               // 9
    "  X = 2.5\n"                      // 10
    "ELSE\n"                           // 11
    "  T = @1 // Gruss\n"              // 12
    "ENDIF\n"                          // 13
    "UNTEN:\n"                         // 14
    "GOTO OBEN\n"                      // 15
    "ENDE MAKRO\n";                    // 16

struct TokenCase {
  SourceSpan span;
  TokenClass token_class;
};

std::vector<TokenCase> tokens_of_line(const SourceIndex& index, int32_t line) {
  std::vector<TokenCase> found;
  for (const SourceToken& t : index.tokens) {
    if (t.span.line == line) found.push_back({t.span, t.token_class});
  }
  return found;
}

void expect_tokens(const SourceIndex& index, int32_t line, const std::vector<TokenCase>& expected) {
  SCOPED_TRACE("line " + std::to_string(line));
  const std::vector<TokenCase> found = tokens_of_line(index, line);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].span, expected[i].span) << "token " << i;
    EXPECT_EQ(found[i].token_class, expected[i].token_class) << "token " << i;
  }
}

TEST(CompileSourceIndex, TokensHaveTheirClassesAndTheColumnsOfTheSourceAsGiven) {
  const CompileResult r = indexed(demo);
  ASSERT_EQ(r.exit_status, 0) << r.console_err;
  using C = TokenClass;
  expect_tokens(r.index, 1, {{{1, 0, 12}, C::string_definition}});
  expect_tokens(r.index, 2, {{{2, 0, 5}, C::keyword}, {{2, 6, 5}, C::keyword}, {{2, 12, 4}, C::macro_name}});
  expect_tokens(r.index, 4, {{{4, 0, 6}, C::keyword}, {{4, 7, 1}, C::double_variable}});
  expect_tokens(r.index, 8,
                {{{8, 0, 4}, C::label}, {{8, 4, 1}, C::operator_}, {{8, 6, 1}, C::integer_variable},
                 {{8, 8, 1}, C::operator_}, {{8, 10, 1}, C::integer_variable},
                 {{8, 12, 1}, C::operator_}, {{8, 14, 1}, C::number}});
  expect_tokens(r.index, 9,
                {{{9, 0, 2}, C::keyword}, {{9, 3, 1}, C::operator_}, {{9, 4, 1}, C::integer_variable},
                 {{9, 6, 1}, C::operator_}, {{9, 8, 2}, C::number}, {{9, 10, 1}, C::operator_},
                 {{9, 12, 4}, C::keyword}});
  // The reference "@1" became "\"Hallo\"" for the scanner; the string is the
  // reference, and the comment behind it is where the source has it.
  expect_tokens(r.index, 12,
                {{{12, 2, 1}, C::character_variable}, {{12, 4, 1}, C::operator_},
                 {{12, 6, 2}, C::string}, {{12, 9, 8}, C::comment}});
}

const DeclaredName* find_name(const SourceIndex& index, const std::string& name) {
  const auto found = std::find_if(index.names.begin(), index.names.end(),
                                  [&](const DeclaredName& n) { return n.name == name; });
  return found == index.names.end() ? nullptr : &*found;
}

TEST(CompileSourceIndex, NamesHaveTheirDeclarationPlacementAndEveryUse) {
  const CompileResult r = indexed(demo);
  struct NameCase {
    std::string name;
    NameKind kind;
    SourceSpan declaration;
    SourceSpan placement;
    std::vector<SourceSpan> references;
  };
  const std::vector<NameCase> cases = {
      {"DEMO", NameKind::macro, {2, 12, 4}, {}, {}},
      {"I", NameKind::integer, {3, 8, 1}, {}, {{8, 6, 1}, {8, 10, 1}, {9, 4, 1}}},
      {"X", NameKind::double_, {4, 7, 1}, {}, {{10, 2, 1}}},
      {"T", NameKind::character, {5, 10, 1}, {}, {{12, 2, 1}}},
      {"OBEN", NameKind::label, {6, 6, 4}, {8, 0, 4}, {{15, 5, 4}}},
      // The jump comes before the label is placed.
      {"UNTEN", NameKind::label, {6, 12, 5}, {14, 0, 5}, {{7, 5, 5}}},
  };
  EXPECT_EQ(r.index.names.size(), cases.size());
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DeclaredName* n = find_name(r.index, c.name);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->kind, c.kind);
    EXPECT_EQ(n->declaration, c.declaration);
    EXPECT_EQ(n->placement, c.placement);
    EXPECT_EQ(n->references, c.references);
  }
}

void expect_blocks(const SourceIndex& index, const std::vector<SourceBlock>& expected) {
  ASSERT_EQ(index.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    EXPECT_EQ(index.blocks[i].kind, expected[i].kind);
    EXPECT_EQ(index.blocks[i].first_line, expected[i].first_line);
    EXPECT_EQ(index.blocks[i].last_line, expected[i].last_line);
    EXPECT_EQ(index.blocks[i].else_line, expected[i].else_line);
  }
}

TEST(CompileSourceIndex, BlocksSpanTheirLines) {
  expect_blocks(indexed(demo).index, {{BlockKind::string_header, 1, 1, 0},
                                      {BlockKind::macro, 2, 16, 0},
                                      {BlockKind::if_block, 9, 13, 11}});
}

// A WHILE that never ends, a syntax error inside it and an undeclared name:
// the index still covers every line, the WHILE stays open.
const std::string broken =
    "BEGIN MAKRO F\n"        // 1
    "INTEGER I\n"            // 2
    "WHILE (I > 0)\n"        // 3
    "  IF (I == 1) THEN\n"   // 4
    "    I = = 2\n"          // 5
    "  ENDIF\n"              // 6
    "  K = 1\n"              // 7
    "BEGIN #TEXT\n"          // 8
    "ENDE MAKRO\n";          // 9

TEST(CompileSourceIndex, ASourceWithErrorsIsIndexedWholeAndItsOpenBlockStaysOpen) {
  const CompileResult r = indexed(broken);
  EXPECT_EQ(r.exit_status, 1);
  expect_blocks(r.index, {{BlockKind::macro, 1, 9, 0},
                          {BlockKind::while_block, 3, 0, 0},
                          {BlockKind::if_block, 4, 6, 0},
                          {BlockKind::menu, 8, 0, 0}});
  expect_tokens(r.index, 9, {{{9, 0, 4}, TokenClass::keyword}, {{9, 5, 5}, TokenClass::keyword}});
  expect_tokens(r.index, 7, {{{7, 2, 1}, TokenClass::undeclared_name}, {{7, 4, 1}, TokenClass::operator_},
                             {{7, 6, 1}, TokenClass::number}});
  const DeclaredName* k = find_name(r.index, "K");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->kind, NameKind::undeclared);
  EXPECT_EQ(k->declaration.line, 0);
  EXPECT_EQ(k->references, (std::vector<SourceSpan>{{7, 2, 1}}));
}

TEST(CompileSourceDiagnostics, AReportNamesTheTokenTheScannerWasAt) {
  const CompileResult r = indexed(broken);
  ASSERT_GE(r.diagnostics.size(), 2u);
  // The second "=" of line 5 is where the parse fails.
  EXPECT_EQ(r.diagnostics[0].kind, DiagnosticKind::syntax_error);
  EXPECT_EQ(r.diagnostics[0].where, (SourceSpan{5, 8, 1}));
  EXPECT_EQ(r.diagnostics[0].console, " Syntax - Fehler in Zeile 5 \n");
  // An undeclared name is placed on the name itself, though the parser had
  // looked ahead to the "=" when it reported it.
  const auto undeclared = std::find_if(r.diagnostics.begin(), r.diagnostics.end(),
                                       [](const Diagnostic& d) { return d.number == 201; });
  ASSERT_NE(undeclared, r.diagnostics.end());
  EXPECT_EQ(undeclared->kind, DiagnosticKind::numbered_error);
  EXPECT_EQ(undeclared->text, "Variable nicht deklariert");
  EXPECT_EQ(undeclared->where, (SourceSpan{7, 2, 1}));
  EXPECT_EQ(undeclared->console, " Fehler 201 in Zeile 7: Variable nicht deklariert\n");
}

// A malformed string header ends the compilation: its message is the last
// diagnostic, and nothing is compiled past the header.
TEST(CompileSourceDiagnostics, AMalformedStringHeaderEndsTheCompilation) {
  const CompileResult r = indexed("@1 = \"gut\"\n@2 = kaputt\nBEGIN MAKRO A\nENDE MAKRO\n");
  EXPECT_EQ(r.exit_status, 1);
  ASSERT_FALSE(r.diagnostics.empty());
  const Diagnostic& last = r.diagnostics.back();
  EXPECT_EQ(last.kind, DiagnosticKind::string_header);
  EXPECT_EQ(last.where.line, 2);
  EXPECT_TRUE(last.ends_compilation);
  EXPECT_EQ(r.console_err, last.console);
}

// The error that reaches the limit is an overlong line's, found at that
// line's end: the index still takes the lines after it, each on its own line.
TEST(CompileSourceIndex, AnOverlongLineAtTheErrorLimitLeavesTheRestIndexedOnTheirLines) {
  std::string source = "BEGIN MAKRO A\nCHARACTER T\n";
  for (int i = 0; i < Diagnostics::error_limit + 1; ++i) source += "T = \"" + std::string(600, 'x') + "\"\n";
  source += "T = \"kurz\"\nENDE MAKRO\n";
  const CompileResult r = indexed(source);
  ASSERT_EQ(r.diagnostics.size(), static_cast<std::size_t>(Diagnostics::error_limit) + 1);
  EXPECT_EQ(r.diagnostics[Diagnostics::error_limit - 1].number, 6);
  EXPECT_EQ(r.diagnostics.back().kind, DiagnosticKind::fatal);
  // What dravomac prints ends there.
  EXPECT_TRUE(r.console_err.ends_with("Zeile 22: Zeile zu lang (mehr als 511 Zeichen)\n Zu viele Fehler ! \n Interpretieren abgebrochen\n"))
      << r.console_err;
  const int32_t last = 2 + Diagnostics::error_limit + 1;
  expect_tokens(r.index, last + 1,
                {{{last + 1, 0, 1}, TokenClass::character_variable},
                 {{last + 1, 2, 1}, TokenClass::operator_},
                 {{last + 1, 4, 6}, TokenClass::string}});
  expect_tokens(r.index, last + 2, {{{last + 2, 0, 4}, TokenClass::keyword}, {{last + 2, 5, 5}, TokenClass::keyword}});
}

}  // namespace
}  // namespace dravo
