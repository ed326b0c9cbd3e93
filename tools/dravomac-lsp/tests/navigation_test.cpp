// Symbols, definitions, references and highlights over pipes, answers
// checked exactly.
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

TEST_F(Transcript, DocumentSymbolsAreTheMacroWithItsVariablesAndLabels) {
  open(navigation_macro);
  const json symbols = result("textDocument/documentSymbol", {{"textDocument", {{"uri", macro_uri}}}});
  const json expected = json::array({{{"name", "NAVI"},
                                      {"detail", "MAKRO"},
                                      {"kind", 12},
                                      {"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                 {"end", {{"line", 6}, {"character", 10}}}}},
                                      {"selectionRange", range(0, 12, 16)},
                                      {"children", json::array({{{"name", "ZAEHLER"},
                                                                 {"detail", "INTEGER"},
                                                                 {"kind", 13},
                                                                 {"range", range(1, 8, 15)},
                                                                 {"selectionRange", range(1, 8, 15)}},
                                                                {{"name", "WEITER"},
                                                                 {"detail", "MARKE"},
                                                                 {"kind", 20},
                                                                 {"range", range(5, 0, 6)},
                                                                 {"selectionRange", range(5, 0, 6)}}})}}});
  EXPECT_EQ(symbols, expected);
}

struct DefinitionCase {
  const char* name;
  int line, character;  // the cursor
  json target;          // the range gone to, null for none
};
void PrintTo(const DefinitionCase& c, std::ostream* os) { *os << c.name; }

class Definition : public Transcript, public testing::WithParamInterface<DefinitionCase> {};

TEST_P(Definition, GoesToTheDeclarationOrTheLabelsPlace) {
  open(navigation_macro);
  const json answer = result("textDocument/definition", at(GetParam().line, GetParam().character));
  if (GetParam().target.is_null()) {
    EXPECT_EQ(answer, nullptr);
  } else {
    EXPECT_EQ(answer, (json{{"uri", macro_uri}, {"range", GetParam().target}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, Definition,
    testing::Values(DefinitionCase{"GotoToALabelPlacedLater", 3, 6, range(5, 0, 6)},
                    DefinitionCase{"LabelDeclarationToItsPlace", 2, 8, range(5, 0, 6)},
                    DefinitionCase{"VariableUseToDeclaration", 5, 20, range(1, 8, 15)},
                    DefinitionCase{"CursorJustAfterTheName", 4, 7, range(1, 8, 15)},
                    DefinitionCase{"KeywordHasNone", 3, 1, nullptr},
                    DefinitionCase{"NumberHasNone", 4, 10, nullptr}),
    [](const testing::TestParamInfo<DefinitionCase>& info) { return info.param.name; });

TEST_F(Transcript, ReferencesOfAVariableWithAndWithoutItsDeclaration) {
  open(navigation_macro);
  json params = at(5, 20);
  params["context"] = {{"includeDeclaration", true}};
  json expected = json::array();
  for (const json& r : {range(1, 8, 15), range(4, 0, 7), range(5, 8, 15), range(5, 18, 25)})
    expected.push_back({{"uri", macro_uri}, {"range", r}});
  EXPECT_EQ(result("textDocument/references", params), expected);
  params["context"]["includeDeclaration"] = false;
  expected.erase(0);
  EXPECT_EQ(result("textDocument/references", params), expected);
}

TEST_F(Transcript, HighlightsOfALabelMarkDeclarationAndPlaceAsWritten) {
  open(navigation_macro);
  EXPECT_EQ(result("textDocument/documentHighlight", at(3, 8)),
            json::array({{{"range", range(2, 6, 12)}, {"kind", 3}},
                         {{"range", range(3, 5, 11)}, {"kind", 2}},
                         {{"range", range(5, 0, 6)}, {"kind", 3}}}));
}

TEST_F(Transcript, PositionsCountUtf16UnitsAfterUmlauts) {
  // "ä" is two bytes and one unit, "€" three bytes and one unit; the source
  // is compiled in its Windows-1252 form, one byte a character.
  open("BEGIN MAKRO U\nINTEGER N\nN = 1 // äö€\nEINVAR(\"Grö€e\", N)\nENDE MAKRO\n");
  EXPECT_EQ(result("textDocument/definition", at(3, 16)), (json{{"uri", macro_uri}, {"range", range(1, 8, 9)}}));
  json params = at(1, 8);
  params["context"] = {{"includeDeclaration", false}};
  EXPECT_EQ(result("textDocument/references", params),
            json::array({{{"uri", macro_uri}, {"range", range(2, 0, 1)}},
                         {{"uri", macro_uri}, {"range", range(3, 16, 17)}}}));
}

}  // namespace
}  // namespace korvlsp::test
