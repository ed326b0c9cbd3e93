// A session with the real program and the examples' definition file, and
// the small macro most transcripts work on.
#pragma once

#include <gtest/gtest.h>

#include "in_process_session.h"
#include "lsp_client.h"
#include "support/law_corpus.h"

namespace korvlsp::test {

// Line 3 jumps to a label placed later; ZAEHLER is used three times.
inline const std::string navigation_macro =
    "BEGIN MAKRO NAVI\n"              // 0
    "INTEGER ZAEHLER\n"               // 1
    "MARKE WEITER\n"                  // 2
    "GOTO WEITER\n"                   // 3
    "ZAEHLER = 1\n"                   // 4
    "WEITER: ZAEHLER = ZAEHLER + 1\n"  // 5
    "ENDE MAKRO\n";                   // 6

inline const std::string macro_uri = "file:///macros/NAVI.M2S";

inline json range(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}

inline json at(int line, int character) {
  return {{"textDocument", {{"uri", macro_uri}}}, {"position", {{"line", line}, {"character", character}}}};
}

inline json hover_of(const std::string& text, const json& r) {
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", r}};
}

inline const std::string& law_definition_file() {
  static const std::string path = temporary_file("KORV2D.BEF", korvtest::law_definitions());
  return path;
}

class Transcript : public testing::Test {
 protected:
  void SetUp() override {
    client.initialize({{"definitionFile", law_definition_file()}});
  }
  void open(const std::string& text, const std::string& uri = macro_uri) {
    client.notify("textDocument/didOpen",
                  {{"textDocument", {{"uri", uri}, {"languageId", "m2s"}, {"version", 1}, {"text", text}}}});
  }
  void change(const std::string& text, int version) {
    client.notify("textDocument/didChange", {{"textDocument", {{"uri", macro_uri}, {"version", version}}},
                                             {"contentChanges", json::array({{{"text", text}}})}});
  }
  json result(const std::string& method, const json& params) {
    const json answer = client.request(method, params);
    EXPECT_TRUE(answer.contains("result")) << answer.dump();
    return answer.value("result", json());
  }
  void TearDown() override {
    EXPECT_EQ(client.request("shutdown", nullptr)["result"], nullptr);
    client.notify("exit", nullptr);
    EXPECT_EQ(client.wait(), 0);
  }

  LspClient client;
};

}  // namespace korvlsp::test
