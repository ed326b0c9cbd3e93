// Diagnostics over pipes: published after opening and after each change,
// cleared when fixed, and the missing definition file's line when there is
// none.
#include "message_framing.h"
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

json published(LspClient& client) {
  const std::optional<json> note = client.next_notification("textDocument/publishDiagnostics");
  EXPECT_TRUE(note) << "no diagnostics published";
  return note ? (*note)["params"] : json();
}

TEST_F(Transcript, DiagnosticsFollowEveryChangeAndClearWhenFixed) {
  open(navigation_macro);
  EXPECT_EQ(published(client), (json{{"uri", macro_uri}, {"version", 1}, {"diagnostics", json::array()}}));

  std::string broken = navigation_macro;
  broken.replace(broken.find("ZAEHLER = 1"), 11, "ZAEHLEN = 1");
  change(broken, 2);
  const json diagnostics = published(client);
  EXPECT_EQ(diagnostics["version"], 2);
  // dravomac also reports the assignment to the name as of an unknown type,
  // printed with the next line once the parser has read the line's end:
  // there it stands, pointing at the name.
  ASSERT_EQ(diagnostics["diagnostics"].size(), 2u) << diagnostics.dump();
  EXPECT_EQ(diagnostics["diagnostics"][1]["code"], 4);
  EXPECT_EQ(diagnostics["diagnostics"][1]["range"], range(5, 0, 29));
  EXPECT_EQ(diagnostics["diagnostics"][1]["relatedInformation"][0]["location"]["range"], range(4, 0, 7));
  const json& d = diagnostics["diagnostics"][0];
  EXPECT_EQ(d["code"], 201);
  EXPECT_EQ(d["message"], "Variable nicht deklariert");
  EXPECT_EQ(d["source"], "dravomac");
  EXPECT_EQ(d["severity"], 1);
  EXPECT_EQ(d["range"], range(4, 0, 7));

  change(navigation_macro, 3);
  EXPECT_EQ(published(client), (json{{"uri", macro_uri}, {"version", 3}, {"diagnostics", json::array()}}));
}

TEST_F(Transcript, QuickChangesArePublishedOnceForTheLastText) {
  open(navigation_macro);
  published(client);
  // Typing faster than the server reads: changes that wait together are
  // compiled once, for the last text. They are written in one piece (under
  // the pipe's atomic size), so the server finds them all waiting.
  std::string burst;
  for (int version = 2; version <= 6; ++version)
    burst += frame_message(json{{"jsonrpc", "2.0"},
                                {"method", "textDocument/didChange"},
                                {"params",
                                 {{"textDocument", {{"uri", macro_uri}, {"version", version}}},
                                  {"contentChanges", json::array({{{"text", navigation_macro + std::string(version, '\n')}}})}}}}
                               .dump());
  ASSERT_LT(burst.size(), 4096u);
  client.send_raw(burst);
  EXPECT_EQ(published(client)["version"], 6);
  EXPECT_FALSE(client.next_notification("textDocument/publishDiagnostics", std::chrono::milliseconds(400)));
}

TEST_F(Transcript, ClosingADocumentClearsItsDiagnostics) {
  open("BEGIN MAKRO X\nY = 1\n");
  EXPECT_FALSE(published(client)["diagnostics"].empty());
  client.notify("textDocument/didClose", {{"textDocument", {{"uri", macro_uri}}}});
  EXPECT_EQ(published(client), (json{{"uri", macro_uri}, {"diagnostics", json::array()}}));
  EXPECT_EQ(client.request("textDocument/documentSymbol", {{"textDocument", {{"uri", macro_uri}}}})["error"]["code"],
            -32602);
}

struct SyntaxCase {
  const char* name;
  std::string source;
  json diagnostic;  // the first one published: range and message
};

void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class SyntaxError : public Transcript, public testing::WithParamInterface<SyntaxCase> {};

// A syntax error says what the parser's tables expected there, in a few
// words, on the line dravomac names (the next one when the parser found it
// at a line's end); one found at the end of the input stands on the last
// line.
TEST_P(SyntaxError, SaysWhatTheParserExpected) {
  const SyntaxCase& c = GetParam();
  open(c.source);
  const json diagnostics = published(client)["diagnostics"];
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_EQ((json{{"range", diagnostics[0]["range"]}, {"message", diagnostics[0]["message"]}}), c.diagnostic)
      << diagnostics.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxError,
    testing::Values(
        SyntaxCase{"EndOfMacroInsideIf", "BEGIN MAKRO S\nINTEGER A\nIF (A > 1) THEN\nA = 2\nENDE MAKRO\n",
                   {{"range", range(4, 5, 10)}, {"message", "Syntax - Fehler: erwartet Menuename"}}},
        SyntaxCase{"MissingThen", "BEGIN MAKRO S\nINTEGER A\nIF (A > 1)\nENDIF\nENDE MAKRO\n",
                   {{"range", range(3, 0, 5)}, {"message", "Syntax - Fehler: erwartet THEN"}}},
        SyntaxCase{"OpenParenthesis", "BEGIN MAKRO S\nINTEGER A\nA = (1 + 2\nENDE MAKRO\n",
                   {{"range", range(3, 0, 10)}, {"message", "Syntax - Fehler: erwartet Rechenzeichen oder ')'"}}},
        SyntaxCase{"TooManyToSay", "BEGIN MAKRO S\nINTEGER A\nA = = 2\nENDE MAKRO\n",
                   {{"range", range(2, 4, 5)}, {"message", "Syntax - Fehler"}}},
        SyntaxCase{"AfterTheLastLine", "BEGIN MAKRO S\nINTEGER A\nIF (A > 1) THEN\nA = 2\n",
                   {{"range", range(3, 0, 5)}, {"message", "Syntax - Fehler"}}},
        SyntaxCase{"AfterTheLastLineWithoutLineEnd", "BEGIN MAKRO S\nINTEGER A\nIF (A > 1) THEN\nA = 2",
                   {{"range", range(3, 0, 5)}, {"message", "Syntax - Fehler"}}}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return info.param.name; });

TEST(DiagnosticsWithoutDefinitionFile, TheCompilersFatalLineStandsOnLineOne) {
  LspClient client;
  client.initialize({{"definitionFile", "/nonexistent/KORV2D.BEF"}});
  // The user is told once which file was looked for.
  const std::optional<json> message = client.next_notification("window/showMessage");
  ASSERT_TRUE(message);
  EXPECT_NE((*message)["params"]["message"].get<std::string>().find("\n   /nonexistent/KORV2D.BEF\n"),
            std::string::npos)
      << message->dump();
  client.notify("textDocument/didOpen",
                {{"textDocument", {{"uri", macro_uri}, {"version", 1}, {"text", navigation_macro}}}});
  const std::optional<json> note = client.next_notification("textDocument/publishDiagnostics");
  ASSERT_TRUE(note);
  const json& list = (*note)["params"]["diagnostics"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["message"], "ERROR: KORV2D.BEF ( 2; No such file or directory)");
  EXPECT_EQ(list[0]["range"], range(0, 0, 16));
  // The features that need no definition file still work.
  EXPECT_EQ(client.request("textDocument/definition", at(3, 6))["result"],
            (json{{"uri", macro_uri}, {"range", range(5, 0, 6)}}));
  client.request("shutdown", nullptr);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

}  // namespace
}  // namespace korvlsp::test
