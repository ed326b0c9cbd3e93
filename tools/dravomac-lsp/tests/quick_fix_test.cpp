// The quick fix for an undeclared variable and signature help, over pipes.
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

json published(LspClient& client) {
  const std::optional<json> note = client.next_notification("textDocument/publishDiagnostics");
  EXPECT_TRUE(note) << "no diagnostics published";
  return note ? (*note)["params"]["diagnostics"] : json();
}

TEST_F(Transcript, UndeclaredVariableIsDeclaredByTheQuickFixOfEachKind) {
  std::string text = navigation_macro;
  text.replace(text.find("ZAEHLER = 1"), 11, "ZAEHLEN = 1");
  open(text);
  const json diagnostics = published(client);
  ASSERT_FALSE(diagnostics.empty());
  const json actions = result("textDocument/codeAction", {{"textDocument", {{"uri", macro_uri}}},
                                                         {"range", range(4, 0, 0)},
                                                         {"context", {{"diagnostics", diagnostics}}}});
  ASSERT_EQ(actions.size(), 4u) << actions.dump();
  const char* words[] = {"INTEGER", "DOUBLE", "PUNKT", "CHARACTER"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(actions[i]["title"], std::string("ZAEHLEN als ") + words[i] + " deklarieren");
    EXPECT_EQ(actions[i]["kind"], "quickfix");
    EXPECT_EQ(actions[i]["diagnostics"], json::array({diagnostics[0]}));
    EXPECT_EQ(actions[i]["edit"]["changes"][macro_uri],
              json::array({{{"range", range(2, 0, 0)}, {"newText", std::string(words[i]) + " ZAEHLEN\n"}}}));
  }
  // The INTEGER fix leaves no error.
  change(apply_edits(text, actions[0]["edit"]["changes"][macro_uri]), 2);
  EXPECT_EQ(published(client), json::array());
}

// A name at the line's end is reported once the parser has read past the
// line: the fix is still offered on the name's own line.
TEST_F(Transcript, UndeclaredNameAtTheLineEndGetsTheQuickFix) {
  std::string text = navigation_macro;
  text.replace(text.find("ZAEHLER = 1"), 11, "ZAEHLER = ZAEHLEN");
  open(text);
  const json diagnostics = published(client);
  ASSERT_FALSE(diagnostics.empty());
  // dravomac names the next line, read before the error was found; the
  // name is the related information, and both lines offer the fix.
  EXPECT_EQ(diagnostics[0]["range"]["start"]["line"], 5) << diagnostics.dump();
  EXPECT_EQ(diagnostics[0]["relatedInformation"][0]["location"]["range"], range(4, 10, 17));
  EXPECT_EQ(diagnostics[0]["relatedInformation"][0]["message"], "Betrifft: ZAEHLEN");
  for (const int line : {4, 5}) {
    const json actions = result("textDocument/codeAction", {{"textDocument", {{"uri", macro_uri}}},
                                                           {"range", range(line, 10, 10)},
                                                           {"context", {{"diagnostics", diagnostics}}}});
    ASSERT_EQ(actions.size(), 4u) << actions.dump();
    EXPECT_EQ(actions[0]["title"], "ZAEHLEN als INTEGER deklarieren");
    EXPECT_EQ(actions[0]["diagnostics"].size(), 1u) << actions.dump();
  }
}

struct SignatureCase {
  const char* name;
  std::string line;  // the source's line 1, cursor at its end
  json label;        // null: no help
  int active;
};
void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.name; }

class SignatureHelp : public Transcript, public testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureHelp, ShowsTheSyntaxWithTheArgumentUnderTheCursor) {
  const SignatureCase& c = GetParam();
  open("BEGIN MAKRO S\n" + c.line + "\nENDE MAKRO\n");
  const json help = result("textDocument/signatureHelp", at(1, static_cast<int>(c.line.size())));
  if (c.label.is_null()) {
    EXPECT_EQ(help, nullptr) << help.dump();
    return;
  }
  EXPECT_EQ(help["signatures"][0]["label"], c.label);
  EXPECT_EQ(help["activeParameter"], c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SignatureHelp,
    testing::Values(SignatureCase{"FirstArgument", "DLGSETDBL(", "DLGSETDBL(Feld, Variable, Min, Max, Stellen)", 0},
                    SignatureCase{"ThirdArgument", "DLGSETDBL(2, B, ", "DLGSETDBL(Feld, Variable, Min, Max, Stellen)", 2},
                    SignatureCase{"CommaInAStringDoesNotCount", "EINVAR(\"a, b", "EINVAR(\"Frage\", Variable)", 0},
                    SignatureCase{"InnerCallWins", "X = POT(WURZEL(", "WURZEL(x)", 0},
                    SignatureCase{"BackInTheOuterCall", "X = POT(WURZEL(2), ", "POT(Basis, Exponent)", 1},
                    SignatureCase{"AfterTheCallNone", "X = WURZEL(2) ", nullptr, 0},
                    SignatureCase{"InACommentNone", "// WURZEL(", nullptr, 0}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvlsp::test
