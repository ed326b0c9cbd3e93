// The law of the answers written as text directly (semantic tokens): over
// every law macro, and for an empty text, the message is byte for byte what
// nlohmann-json writes for its value (the session compares every message).
#include <gtest/gtest.h>

#include "in_process_session.h"
#include "source_text.h"
#include "support/law_corpus.h"
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

TEST(AnswerTextLaw, SemanticTokensAreWrittenAsTheirJsonValue) {
  InProcessSession session(law_definition_file());
  session.open("file:///law/EMPTY.M2S", "");
  EXPECT_EQ(session.request("textDocument/semanticTokens/full", {{"textDocument", {{"uri", "file:///law/EMPTY.M2S"}}}}),
            (nlohmann::json{{"data", nlohmann::json::array()}}));
  int macros = 0;
  for (const korvtest::LawSource& source : korvtest::law_sources()) {
    const std::string uri = "file:///law/" + source.base + ".M2S";
    session.open(uri, as_editor_text(source.bytes));
    const nlohmann::json tokens = session.request("textDocument/semanticTokens/full", {{"textDocument", {{"uri", uri}}}});
    ASSERT_TRUE(tokens["data"].is_array()) << source.base;
    EXPECT_EQ(tokens["data"].size() % 5, 0u) << source.base;
    if (!tokens["data"].empty()) ++macros;
  }
  EXPECT_GE(macros, 10);
}

}  // namespace
}  // namespace korvlsp::test
