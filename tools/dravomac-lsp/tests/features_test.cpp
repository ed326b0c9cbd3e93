// Hover, folding, rename, formatting and completion over pipes, answers
// checked exactly.
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

// The navigation macro with an IF ... ELSE ... ENDIF block, a line with
// trailing blanks and a parameter the definition file does not know.
const std::string block_macro = navigation_macro.substr(0, navigation_macro.rfind("ENDE")) +
                                "IF (ZAEHLER > 1) THEN\n"  // 6
                                "ZAEHLER = 2   \n"         // 7
                                "ELSE\n"                   // 8
                                "  $LAENGE = 1\n"          // 9
                                "ENDIF\n"                  // 10
                                "ENDE MAKRO\n";            // 11

json hover_of(const std::string& text, const json& r) {
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", r}};
}

TEST_F(Transcript, HoverNamesKindsPlacesAndKeywordsFromTheirTable) {
  open(block_macro);
  EXPECT_EQ(result("textDocument/hover", at(4, 2)),
            hover_of("`INTEGER ZAEHLER`\n\ndeklariert in Zeile 2", range(4, 0, 7)));
  EXPECT_EQ(result("textDocument/hover", at(2, 7)),
            hover_of("`MARKE WEITER` (Zeile 3)\n\ngesetzt in Zeile 6", range(2, 6, 12)));
  EXPECT_EQ(result("textDocument/hover", at(3, 1)),
            hover_of("`GOTO Marke`\n\nspringt zu einer Sprungmarke", range(3, 0, 4)));
  EXPECT_EQ(result("textDocument/hover", at(9, 4)),
            hover_of("`$LAENGE`: kein Parameter der Definitionsdatei", range(9, 2, 9)));
  EXPECT_EQ(result("textDocument/hover", at(4, 10)), nullptr);
}

TEST_F(Transcript, FoldingRangesOfTheMacroAndBothBranchesOfAnIf) {
  open(block_macro);
  EXPECT_EQ(result("textDocument/foldingRange", {{"textDocument", {{"uri", macro_uri}}}}),
            json::array({{{"startLine", 0}, {"endLine", 10}},
                         {{"startLine", 6}, {"endLine", 7}},
                         {{"startLine", 8}, {"endLine", 9}}}));
}

struct RefusedRename {
  const char* name;
  int line, character;
  const char* new_name;
  const char* reason;
};
void PrintTo(const RefusedRename& c, std::ostream* os) { *os << c.name; }

class RenameRefused : public Transcript, public testing::WithParamInterface<RefusedRename> {};

TEST_P(RenameRefused, WithTheReasonInGerman) {
  open(block_macro);
  json params = at(GetParam().line, GetParam().character);
  params["newName"] = GetParam().new_name;
  const json answer = client.request("textDocument/rename", params);
  EXPECT_EQ(answer["error"]["code"], -32803) << answer.dump();
  EXPECT_EQ(answer["error"]["message"], GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameRefused,
    testing::Values(
        RefusedRename{"Keyword", 3, 1, "SPRUNG", "Ein Schlüsselwort kann nicht umbenannt werden."},
        RefusedRename{"ParameterName", 9, 4, "X",
                      "Menü- und Parameternamen kommen aus der Definitionsdatei und können nicht umbenannt werden."},
        RefusedRename{"MacroName", 0, 13, "X", "Der Makroname kann nicht umbenannt werden."},
        RefusedRename{"NameTaken", 4, 1, "weiter", "\"weiter\" ist bereits deklariert."},
        RefusedRename{"NewNameIsAKeyword", 4, 1, "while", "\"while\" ist ein Schlüsselwort."},
        RefusedRename{"NotAName", 4, 1, "9X",
                      "\"9X\" ist kein gültiger Name (Buchstabe oder _, dann Buchstaben, Ziffern oder _)."}),
    [](const testing::TestParamInfo<RefusedRename>& info) { return info.param.name; });

TEST_F(Transcript, RenameOfALabelChangesDeclarationJumpAndPlace) {
  open(block_macro);
  EXPECT_EQ(result("textDocument/prepareRename", at(5, 1)), (json{{"range", range(5, 0, 6)}, {"placeholder", "WEITER"}}));
  json params = at(3, 7);
  params["newName"] = "NOCHMAL";
  json edits = json::array();
  for (const json& r : {range(2, 6, 12), range(3, 5, 11), range(5, 0, 6)})
    edits.push_back({{"range", r}, {"newText", "NOCHMAL"}});
  EXPECT_EQ(result("textDocument/rename", params), (json{{"changes", {{macro_uri, edits}}}}));
}

TEST_F(Transcript, FormattingIndentsBlockContentsAndTrimsTrailingBlanks) {
  open(block_macro);
  const json params = {{"textDocument", {{"uri", macro_uri}}}, {"options", {{"tabSize", 4}, {"insertSpaces", true}}}};
  EXPECT_EQ(result("textDocument/formatting", params),
            json::array({{{"range", range(7, 0, 14)}, {"newText", "    ZAEHLER = 2"}},
                         {{"range", range(9, 0, 13)}, {"newText", "    $LAENGE = 1"}}}));
}

TEST_F(Transcript, CompletionOffersKeywordsNamesAndBlockSnippets) {
  open(block_macro);
  const json items = result("textDocument/completion", at(4, 0))["items"];
  const auto find = [&](const std::string& label) {
    for (const json& item : items)
      if (item["label"] == label) return item;
    return json();
  };
  EXPECT_EQ(find("WHILE"), (json{{"label", "WHILE"}, {"kind", 14}, {"detail", "WHILE (Bedingung) ... ENDWHILE"},
                                 {"documentation", "Schleife, solange die Bedingung gilt"}}));
  EXPECT_EQ(find("ZAEHLER"), (json{{"label", "ZAEHLER"}, {"kind", 6}, {"detail", "INTEGER"}}));
  EXPECT_EQ(find("WEITER"), (json{{"label", "WEITER"}, {"kind", 18}, {"detail", "MARKE"}}));
  EXPECT_EQ(find("REPEAT … UNTIL")["insertText"], "REPEAT\n\t$0\nUNTIL (${1:Bedingung})");
  EXPECT_EQ(find("NAVI"), json());
}

TEST_F(Transcript, SemanticTokensFollowTheCompilersReadingInUtf16Units) {
  open("BEGIN MAKRO T\nDOUBLE D // Länge\nD = 1.5\nTEXT = \"ä\"\nENDE MAKRO\n");
  // Rows: line step, start (from the previous token on the same line),
  // length, type (0 keyword, 1 variable, 3 function, 4 string, 5 number,
  // 6 comment, 9 operator), modifiers (2: DOUBLE).
  const json expected = json::array({0, 0, 5, 0, 0,  0, 6, 5, 0, 0,  0, 6, 1, 3, 0,
                                     1, 0, 6, 0, 0,  0, 7, 1, 1, 2,  0, 2, 8, 6, 0,
                                     1, 0, 1, 1, 2,  0, 2, 1, 9, 0,  0, 2, 3, 5, 0,
                                     1, 0, 4, 0, 0,  0, 5, 1, 9, 0,  0, 2, 3, 4, 0,
                                     1, 0, 4, 0, 0,  0, 5, 5, 0, 0});
  EXPECT_EQ(result("textDocument/semanticTokens/full", {{"textDocument", {{"uri", macro_uri}}}}),
            (json{{"data", expected}}));
}

TEST_F(Transcript, MenuAndParameterNamesComeFromTheDefinitionFile) {
  open("BEGIN MAKRO M\nBEGIN #RECHTECK\nENDE #RECHTECK\n$RADIUS = 2.5\n$RA\n#\nENDE MAKRO\n");
  EXPECT_EQ(result("textDocument/hover", at(1, 8)), hover_of("Menü `#RECHTECK`: Nummer 3010", range(1, 6, 15)));
  EXPECT_EQ(result("textDocument/hover", at(3, 2)), hover_of("Parameter `$RADIUS`: Code 13, Typ 2", range(3, 0, 7)));

  const json parameters = result("textDocument/completion", at(4, 3))["items"];
  ASSERT_EQ(parameters.size(), 6u) << parameters.dump();
  EXPECT_EQ(parameters[1], (json{{"label", "$RADIUS"},
                                 {"kind", 21},
                                 {"detail", "Parameter Code 13"},
                                 {"filterText", "$RADIUS"},
                                 {"textEdit", {{"range", range(4, 0, 3)}, {"newText", "$RADIUS"}}}}));
  const json menus = result("textDocument/completion", at(5, 1))["items"];
  ASSERT_EQ(menus.size(), 7u) << menus.dump();
  EXPECT_EQ(menus[1]["label"], "#RECHTECK");
  EXPECT_EQ(menus[1]["textEdit"]["range"], range(5, 0, 1));
}

}  // namespace
}  // namespace korvlsp::test
