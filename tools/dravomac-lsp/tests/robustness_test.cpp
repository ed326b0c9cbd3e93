// The server against a hostile or careless client, over pipes: frames it
// cannot read, messages over the limit, parameters outside the document or
// of the wrong type, changes that do not fit, cancelled requests and a
// document over the size limit. It answers what it can, refuses the rest
// with an error and is never left deaf.
#include <gtest/gtest.h>

#include <ostream>

#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string request_text(int id, const std::string& method, const json& params) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

const json symbols_of_macro = {{"textDocument", {{"uri", macro_uri}}}};

// The answer's error (code and message), or nulls when it is none.
json error_of(const json& answer) {
  if (answer.is_object() && answer.contains("error") && answer["error"].is_object()) return answer["error"];
  return {{"code", nullptr}, {"message", nullptr}};
}

// The answer with this id, the other messages passed over.
std::optional<json> answer_to(LspClient& client, int id) {
  for (std::optional<json> m; (m = client.next_message(std::chrono::seconds(10)));)
    if (m->contains("id") && (*m)["id"] == id) return m;
  return std::nullopt;
}

struct FrameCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class BadFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(BadFrame, IsPassedOverAndTheNextRequestIsAnswered) {
  LspClient client;
  client.initialize();
  client.send_raw(GetParam().bytes + framed(request_text(41, "workspace/frobnicate", json::object())));
  const std::optional<json> answer = answer_to(client, 41);
  ASSERT_TRUE(answer);
  EXPECT_EQ(error_of(*answer)["code"], -32601);
  client.request("shutdown", nullptr);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

const std::string body_108 =
    R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{"position":{"line":0,"character":0}}})";

INSTANTIATE_TEST_SUITE_P(
    Frames, BadFrame,
    testing::Values(FrameCase{"BodyWithoutHeader", body_108},
                    FrameCase{"LengthWithLetters", "Content-Length: 12abc\r\n\r\n{\"a\":123456}"},
                    FrameCase{"LengthShorterThanBody", "Content-Length: 5\r\n\r\n{\"a\":123456}"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(InputEnd, WithinAMessageOrJunkIsStatusOne) {
  for (const std::string& rest : {std::string("Content-Length: 100\r\n\r\n{\"a\""), body_108}) {
    LspClient client;
    client.initialize();
    client.send_raw(rest);
    EXPECT_EQ(client.close_and_wait(), 1) << rest;
  }
}

TEST(MessageLimit, AnOverlongMessageIsRefusedAtOnceNotWaitedFor) {
  LspClient client;
  client.initialize();
  client.send_raw("Content-Length: 1099511627776\r\n\r\n{\"jsonrpc\"");
  const std::optional<json> answer = client.next_message(std::chrono::seconds(10));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->value("id", json("none")), nullptr);
  EXPECT_EQ(error_of(*answer)["code"], -32600);
  EXPECT_EQ(error_of(*answer)["message"],
            "message of 1099511627776 bytes skipped: the limit is 67108864 bytes");
  EXPECT_EQ(client.close_and_wait(), 1);
}

struct HostileCase {
  const char* name;
  std::string method;
  json params;  // textDocument added
  int code;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileParams : public Transcript, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileParams, AreRefusedAsInvalid) {
  open(navigation_macro);
  json params = GetParam().params;
  params["textDocument"] = {{"uri", macro_uri}};
  const json answer = client.request(GetParam().method, params);
  EXPECT_EQ(error_of(answer)["code"], GetParam().code) << answer.dump();
}

json position(json line, json character) { return {{"line", line}, {"character", character}}; }

json actions_for(const json& diagnostic) {
  return {{"range", {{"start", position(4, 0)}, {"end", position(4, 0)}}},
          {"context", {{"diagnostics", json::array({diagnostic})}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileParams,
    testing::Values(
        HostileCase{"HoverLineMinusOne", "textDocument/hover", {{"position", position(-1, 0)}}, -32602},
        HostileCase{"HoverLineBeyond32Bits", "textDocument/hover", {{"position", position(4294967299, 0)}}, -32602},
        HostileCase{"HoverLinePastTheLast", "textDocument/hover", {{"position", position(8, 0)}}, -32602},
        HostileCase{"HoverCharacterMinusThree", "textDocument/hover", {{"position", position(3, -3)}}, -32602},
        // A line past the end has no definition: it is no place of the document.
        HostileCase{"DefinitionLinePastTheEnd", "textDocument/definition", {{"position", position(40, 0)}}, -32602},
        HostileCase{"DefinitionLineAsText", "textDocument/definition", {{"position", position("3", 0)}}, -32602},
        HostileCase{"RenameLineMinusOne", "textDocument/rename",
                    {{"position", position(-1, 0)}, {"newName", "NEU"}}, -32602},
        HostileCase{"RenameNameNotText", "textDocument/rename", {{"position", position(4, 0)}, {"newName", 7}},
                    -32602},
        HostileCase{"CodeActionDiagnosticWithoutRange", "textDocument/codeAction", actions_for({{"code", 201}}),
                    -32602},
        HostileCase{"CodeActionDiagnosticRangeWithoutEnd", "textDocument/codeAction",
                    actions_for({{"code", 201}, {"range", {{"start", position(4, 0)}}}}), -32602},
        HostileCase{"CodeActionDiagnosticLineAsText", "textDocument/codeAction",
                    actions_for({{"code", 201}, {"range", {{"start", position("4", 0)}, {"end", position(4, 3)}}}}),
                    -32602},
        HostileCase{"CodeActionDiagnosticsNotAList", "textDocument/codeAction",
                    {{"range", {{"start", position(4, 0)}, {"end", position(4, 0)}}},
                     {"context", {{"diagnostics", "201"}}}},
                    -32602},
        HostileCase{"CodeActionRangePastTheEnd", "textDocument/codeAction",
                    {{"range", {{"start", position(4, 0)}, {"end", position(99, 0)}}}}, -32602},
        HostileCase{"FormattingTabSizeHuge", "textDocument/formatting", {{"options", {{"tabSize", 1e300}}}}, -32602},
        HostileCase{"FormattingTabSizeZero", "textDocument/formatting", {{"options", {{"tabSize", 0}}}}, -32602},
        HostileCase{"FormattingTabSizeSeventeen", "textDocument/formatting", {{"options", {{"tabSize", 17}}}},
                    -32602},
        HostileCase{"FormattingSpacesAsText", "textDocument/formatting",
                    {{"options", {{"tabSize", 2}, {"insertSpaces", "ja"}}}}, -32602}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(Transcript, FormattingTakesTabSizesOneToSixteen) {
  open("BEGIN MAKRO F\nINTEGER I\nIF (I == 1) THEN\nI = 2\nENDIF\nENDE MAKRO\n");
  for (const int tab : {1, 16}) {
    const json edits = result("textDocument/formatting",
                              {{"textDocument", {{"uri", macro_uri}}}, {"options", {{"tabSize", tab}}}});
    EXPECT_EQ(edits, json::array({{{"range", range(3, 0, 5)}, {"newText", std::string(tab, ' ') + "I = 2"}}}));
  }
}

// A 255-character name on a line of 257 bytes makes it 511 long: taken; on
// one of 258 it makes 512: refused.
TEST_F(Transcript, RenameRefusesANameThatMakesALineLongerThan511) {
  const std::string long_name(255, 'N');
  for (const std::size_t length : {257u, 258u}) {
    const std::string use = "X = 1 // " + std::string(length - 9, 'k');
    open("BEGIN MAKRO L\nINTEGER X\n" + use + "\nENDE MAKRO\n");
    const json answer = client.request("textDocument/rename",
                                       {{"textDocument", {{"uri", macro_uri}}}, {"position", {{"line", 1}, {"character", 8}}},
                                        {"newName", long_name}});
    if (length == 257) {
      ASSERT_TRUE(answer.contains("result")) << answer.dump().substr(0, 300);
      EXPECT_EQ(answer["result"]["changes"][macro_uri].size(), 2u);
    } else {
      EXPECT_EQ(error_of(answer)["code"], -32803);
      EXPECT_EQ(error_of(answer)["message"],
                "Mit \"" + long_name + "\" würde Zeile 3 länger als 511 Zeichen (512).");
    }
  }
}

json symbol_names(const json& symbols) {
  json names = json::array();
  for (const json& s : symbols[0]["children"]) names.push_back(s["name"]);
  return names;
}

void change_by(LspClient& client, int version, const json& changes) {
  client.notify("textDocument/didChange",
                {{"textDocument", {{"uri", macro_uri}, {"version", version}}}, {"contentChanges", changes}});
}

json replace(int line, int from, int to, const std::string& text) {
  return {{"range", range(line, from, to)}, {"text", text}};
}

TEST_F(Transcript, IncrementalChangesEditTheTextInPlace) {
  open(navigation_macro);
  // Each change counts on the text the one before made; "ä" is one UTF-16
  // unit of two bytes, "€" one of three, so column 22 is the line's end,
  // not a place inside "ä€" as it would be in bytes.
  change_by(client, 2,
            json::array({replace(1, 8, 8, "X"), replace(1, 16, 16, " // ä€"), replace(1, 22, 22, "\nDOUBLE NEU")}));
  EXPECT_EQ(symbol_names(result("textDocument/documentSymbol", symbols_of_macro)),
            json::array({"XZAEHLER", "NEU", "WEITER"}));
  EXPECT_EQ(result("textDocument/hover", at(2, 8))["range"], range(2, 7, 10));
}

TEST_F(Transcript, AChangeThatDoesNotFitLeavesTheDocumentSilentUntilItsWholeText) {
  open(navigation_macro);
  change_by(client, 2, json::array({replace(1, 8, 9, "Y"), replace(1, 4, 99, "")}));
  const std::optional<json> shown = client.next_notification("window/showMessage");
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["params"]["type"], 1);
  const json refused = client.request("textDocument/documentSymbol", symbols_of_macro);
  EXPECT_EQ(error_of(refused)["code"], -32803);
  change_by(client, 3, json::array({replace(0, 0, 0, "X")}));  // no range can fit an unknown text
  EXPECT_EQ(error_of(client.request("textDocument/documentSymbol", symbols_of_macro))["code"], -32803);
  change_by(client, 4, json::array({{{"text", navigation_macro}}}));
  EXPECT_EQ(symbol_names(result("textDocument/documentSymbol", symbols_of_macro)),
            json::array({"ZAEHLER", "WEITER"}));
}

TEST_F(Transcript, CancelledRequestsAndWorkOnAnOldTextAreAnsweredWithoutIt) {
  open(navigation_macro);
  const json formatting = {{"textDocument", {{"uri", macro_uri}}}, {"options", {{"tabSize", 2}}}};
  const json change = {{"jsonrpc", "2.0"},
                       {"method", "textDocument/didChange"},
                       {"params", {{"textDocument", {{"uri", macro_uri}, {"version", 2}}},
                                   {"contentChanges", json::array({{{"text", navigation_macro}}})}}}};
  // All in one write, so they arrive together.
  client.send_raw(framed(request_text(51, "textDocument/documentSymbol", symbols_of_macro)) +
                  framed(request_text(52, "textDocument/hover", at(4, 1))) +
                  framed(json{{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", 51}}}}.dump()) +
                  framed(request_text(53, "textDocument/formatting", formatting)) + framed(change.dump()) +
                  framed(request_text(54, "textDocument/formatting", formatting)));
  EXPECT_EQ(error_of(answer_to(client, 51).value_or(json()))["code"], -32800);
  EXPECT_TRUE(answer_to(client, 52).value_or(json::object()).contains("result"));
  EXPECT_EQ(error_of(answer_to(client, 53).value_or(json()))["code"], -32801);
  EXPECT_EQ(answer_to(client, 54).value_or(json::object()).value("result", json()), json::array());
}

// A document of 8 MiB gets every feature; one byte more only its
// diagnostics, and the user is told once.
TEST_F(Transcript, ADocumentOverEightMiBGetsItsDiagnosticsOnly) {
  // One long comment line, which the compiler cuts without an error.
  const std::string head = "BEGIN MAKRO G\nFEHLT = 1\n// ", tail = "\nENDE MAKRO\n";
  for (const std::size_t size : {max_document_bytes, max_document_bytes + 1}) {
    open(head + std::string(size - head.size() - tail.size(), 'k') + tail);
    if (size > max_document_bytes) {
      const std::optional<json> told = client.next_notification("window/showMessage");
      ASSERT_TRUE(told);
      EXPECT_EQ((*told)["params"]["message"],
                "dravomac-lsp: " + macro_uri + " ist größer als 8 MiB; dafür gibt es nur die Fehlermeldungen.");
    }
    const std::optional<json> diagnostics = client.next_notification("textDocument/publishDiagnostics");
    ASSERT_TRUE(diagnostics);
    EXPECT_EQ((*diagnostics)["params"]["diagnostics"][0]["code"], 201);
    const json symbols = client.request("textDocument/documentSymbol", symbols_of_macro);
    if (size == max_document_bytes) {
      EXPECT_TRUE(symbols.contains("result"));
      continue;
    }
    EXPECT_EQ(error_of(symbols)["code"], -32803);
    EXPECT_EQ(error_of(symbols)["message"], "Das Dokument ist größer als 8 MiB: dafür gibt es nur die Fehlermeldungen.");
    change_by(client, 2, json::array({replace(0, 0, 0, " ")}));
    const std::optional<json> next = client.next_message();  // not told again
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)["method"], "textDocument/publishDiagnostics");
  }
}

}  // namespace
}  // namespace korvlsp::test
