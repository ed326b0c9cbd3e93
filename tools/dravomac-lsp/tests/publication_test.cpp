// When diagnostics are published: changes that arrive together are compiled
// once, for the last text; a burst that goes on sees its diagnostics no later
// than the bound after its first unpublished change. The server runs on a
// clock of the test's own.
#include <gtest/gtest.h>
#include <vector>

#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

using Clock = Server::Clock;
using std::chrono::milliseconds;

json notification(const std::string& method, const json& params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

json open_message(const std::string& text) {
  return notification("textDocument/didOpen",
                      {{"textDocument", {{"uri", macro_uri}, {"version", 1}, {"text", text}}}});
}

json change_message(const std::string& text, int version) {
  return notification("textDocument/didChange", {{"textDocument", {{"uri", macro_uri}, {"version", version}}},
                                                 {"contentChanges", json::array({{{"text", text}}})}});
}

// The macro with an undeclared name when broken.
std::string text_of_version(int version, bool broken) {
  std::string text = navigation_macro;
  text.insert(text.find('\n') + 1, std::string(static_cast<std::size_t>(version), '\n'));
  if (broken) text.replace(text.find("ZAEHLER = 1"), 11, "ZAEHLEN = 1");
  return text;
}

struct Publication {
  milliseconds at;  // since the start of the test's clock
  int64_t version;
  std::size_t diagnostics;
};

class Publishing : public testing::Test {
 protected:
  Publishing() {
    server.receive(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                        {"params", {{"initializationOptions", {{"definitionFile", law_definition_file()}}}}}}
                       .dump(),
                   start);
  }

  void receive(const json& message, milliseconds at) { server.receive(message.dump(), start + at); }

  std::vector<Publication> publications;
  Clock::time_point start = Clock::now();
  milliseconds now{0};
  Server server{[this](const std::string& text) {
    const json message = json::parse(text);
    if (message.value("method", "") != "textDocument/publishDiagnostics") return;
    publications.push_back(
        {now, message["params"]["version"].get<int64_t>(), message["params"]["diagnostics"].size()});
  }};
};

TEST_F(Publishing, ChangesReceivedTogetherArePublishedOnceForTheLastText) {
  receive(open_message(navigation_macro), now);
  server.publish_pending();
  // Broken texts in between, the last one whole again: only it is compiled.
  for (int version = 2; version <= 6; ++version)
    receive(change_message(text_of_version(version, version < 6), version), now += milliseconds(1));
  server.publish_due(start + now);
  ASSERT_EQ(publications.size(), 1u) << "published before the bound while more messages came";
  server.publish_pending();
  ASSERT_EQ(publications.size(), 2u);
  EXPECT_EQ(publications[1].version, 6);
  EXPECT_EQ(publications[1].diagnostics, 0u);
  server.publish_pending();
  EXPECT_EQ(publications.size(), 2u) << "published again without a change";
}

TEST_F(Publishing, ABurstOfChangesIsPublishedNoLaterThanTheBound) {
  receive(open_message(navigation_macro), now);
  server.publish_pending();
  publications.clear();
  // A change every 10 ms for 400 ms, with no pause: as the transport does,
  // whatever is due is published after each message.
  int version = 1;
  for (now = milliseconds(0); now <= milliseconds(400); now += milliseconds(10)) {
    ++version;
    receive(change_message(text_of_version(version, version % 2 == 0), version), now);
    server.publish_due(start + now);
  }
  // The first unpublished changes came at 0, 160 and 320 ms.
  ASSERT_EQ(publications.size(), 2u);
  EXPECT_EQ(publications[0].at, milliseconds(150));
  EXPECT_EQ(publications[1].at, milliseconds(310));
  for (const Publication& p : publications) {
    // The text last received at that moment.
    EXPECT_EQ(p.version, 2 + p.at.count() / 10);
    EXPECT_EQ(p.diagnostics, p.version % 2 == 0 ? 2u : 0u) << "version " << p.version;
  }
  EXPECT_EQ(server.next_publication(), start + milliseconds(320) + Server::publish_bound);
}

}  // namespace
}  // namespace korvlsp::test
