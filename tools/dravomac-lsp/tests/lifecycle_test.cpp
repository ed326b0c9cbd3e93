// The server's life as a client sees it over pipes: the handshake, the end,
// and every kind of bad message answered without a crash.
#include <gtest/gtest.h>

#include "lsp_client.h"

namespace korvlsp::test {
namespace {

const json open_params = {
    {"textDocument", {{"uri", "file:///tmp/A.M2S"}, {"languageId", "m2s"}, {"version", 1},
                      {"text", "BEGIN MAKRO A\nENDE MAKRO\n"}}}};

TEST(Lifecycle, InitializeAnnouncesIncrementalSyncAndTheFeatures) {
  LspClient client;
  const json answer = client.initialize();
  const json& caps = answer["result"]["capabilities"];
  EXPECT_EQ(caps["textDocumentSync"]["change"], 2);
  EXPECT_EQ(caps["textDocumentSync"]["openClose"], true);
  EXPECT_EQ(caps["definitionProvider"], true);
  EXPECT_EQ(caps["referencesProvider"], true);
  EXPECT_EQ(caps["documentSymbolProvider"], true);
  EXPECT_EQ(answer["result"]["serverInfo"]["name"], "dravomac-lsp");
  EXPECT_EQ(caps["semanticTokensProvider"]["legend"]["tokenTypes"],
            json::array({"keyword", "variable", "label", "function", "string", "number", "comment", "namespace",
                         "parameter", "operator"}));
  EXPECT_EQ(caps["completionProvider"]["triggerCharacters"], json::array({"#", "$"}));
  EXPECT_EQ(client.request("shutdown", nullptr)["result"], nullptr);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

struct EndCase {
  const char* name;
  bool shutdown;
  bool exit;  // else the input just ends
  int status;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LifecycleEnd : public testing::TestWithParam<EndCase> {};

TEST_P(LifecycleEnd, ExitStatusTellsWhetherShutdownCameFirst) {
  const EndCase& c = GetParam();
  LspClient client;
  client.initialize();
  if (c.shutdown) client.request("shutdown", nullptr);
  if (c.exit) {
    client.notify("exit", nullptr);
    EXPECT_EQ(client.wait(), c.status);
  } else {
    EXPECT_EQ(client.close_and_wait(), c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, LifecycleEnd,
                         testing::Values(EndCase{"ShutdownThenExit", true, true, 0},
                                         EndCase{"ExitWithoutShutdown", false, true, 1},
                                         EndCase{"EndOfInput", false, false, 0},
                                         EndCase{"ShutdownThenEndOfInput", true, false, 0}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

struct BadCase {
  const char* name;
  std::string bytes;  // sent as they are
  int code;           // the error code of the answer
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadMessages : public testing::TestWithParam<BadCase> {};

TEST_P(BadMessages, AreAnsweredWithAnErrorAndTheServerGoesOn) {
  const BadCase& c = GetParam();
  LspClient client;
  client.initialize();
  client.notify("textDocument/didOpen", open_params);
  client.send_raw(c.bytes);
  std::optional<json> answer;
  while ((answer = client.next_message()) && answer->contains("method")) {
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["error"]["code"], c.code) << answer->dump();
  // Still serving.
  const json symbols = client.request("textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///tmp/A.M2S"}}}});
  EXPECT_TRUE(symbols.contains("result")) << symbols.dump();
  client.request("shutdown", nullptr);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BadMessages,
    testing::Values(
        BadCase{"MalformedJson", framed("{\"jsonrpc\":\"2.0\",\"id\":7,"), -32700},
        BadCase{"UnknownMethod", framed(R"({"jsonrpc":"2.0","id":7,"method":"workspace/frobnicate"})"), -32601},
        BadCase{"UnknownDocument",
                framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///none"},"position":{"line":0,"character":0}}})"),
                -32602},
        BadCase{"PositionOfWrongType",
                framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///tmp/A.M2S"},"position":"here"}})"),
                -32602},
        BadCase{"ParamsMissing", framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/references"})"), -32602},
        BadCase{"NotAnObject", framed("[1,2]"), -32600},
        BadCase{"HeaderWithoutLengthBeforeAnUnknownMethod",
                "X-Junk: 1\r\n\r\n" + framed(R"({"jsonrpc":"2.0","id":7,"method":"x"})"), -32601}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(Lifecycle, RequestsBeforeInitializeAndAfterShutdownAreRefused) {
  LspClient client;
  EXPECT_EQ(client.request("textDocument/documentSymbol", open_params)["error"]["code"], -32002);
  client.initialize();
  EXPECT_EQ(client.request("initialize", json::object())["error"]["code"], -32600);
  client.request("shutdown", nullptr);
  EXPECT_EQ(client.request("textDocument/documentSymbol", open_params)["error"]["code"], -32600);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

TEST(Lifecycle, NotificationsOfWrongShapeChangeNothing) {
  LspClient client;
  client.initialize();
  client.notify("textDocument/didOpen", {{"textDocument", 5}});
  client.notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///none"}}}, {"contentChanges", json::array()}});
  client.notify("textDocument/didClose", json::array());
  client.notify("$/cancelRequest", {{"id", 1}});
  EXPECT_EQ(client.request("shutdown", nullptr)["result"], nullptr);
  client.notify("exit", nullptr);
  EXPECT_EQ(client.wait(), 0);
}

}  // namespace
}  // namespace korvlsp::test
