// "@n" references to the string-definition header, over pipes: hover shows
// the defining line, go to definition jumps there, an undefined one is
// marked where it stands.
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

const std::string reference_macro =
    "@1 = \"Hallo\"\n"   // 0
    "\n"                 // 1
    "  @3 = \"Welt\"  \n"  // 2
    "BEGIN MAKRO R\n"    // 3
    "CHARACTER S\n"      // 4
    "S = @3\n"           // 5
    "S = \"x@7y\"\n"     // 6
    "ENDE MAKRO\n";      // 7

TEST_F(Transcript, StringReferenceShowsAndLeadsToItsDefinition) {
  open(reference_macro);
  EXPECT_EQ(result("textDocument/hover", at(5, 5)),
            hover_of("`@3 = \"Welt\"`\n\ndefiniert in Zeile 3", range(5, 4, 6)));
  EXPECT_EQ(result("textDocument/definition", at(5, 4)), (json{{"uri", macro_uri}, {"range", range(2, 0, 15)}}));
  // Right after the reference still means it; before it nothing does.
  EXPECT_EQ(result("textDocument/definition", at(5, 6))["range"], range(2, 0, 15));
  EXPECT_EQ(result("textDocument/hover", at(5, 3)), nullptr);
}

TEST_F(Transcript, UndefinedStringReferenceIsMarkedWhereItStands) {
  open(reference_macro);
  const std::optional<json> note = client.next_notification("textDocument/publishDiagnostics");
  ASSERT_TRUE(note);
  const json& diagnostics = (*note)["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics.dump();
  EXPECT_EQ(diagnostics[0]["message"], "String-7 nicht definiert!");
  EXPECT_EQ(diagnostics[0]["range"], range(6, 6, 8));
  EXPECT_EQ(result("textDocument/hover", at(6, 7)), hover_of("`@7`: nicht definiert", range(6, 6, 8)));
  EXPECT_EQ(result("textDocument/definition", at(6, 7)), nullptr);
}

}  // namespace
}  // namespace korvlsp::test
