#include "message_framing.h"

#include <gtest/gtest.h>

namespace korvlsp {
namespace {

using Status = MessageReader::Status;

TEST(MessageFraming, MessagesArrivingInPiecesAreCutWhole) {
  const std::string stream = frame_message(R"({"a":1})") + frame_message(R"({"b":"ä"})");
  // Every split of the stream into two pieces gives the same two messages.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    MessageReader reader;
    std::vector<std::string> bodies;
    std::string body;
    reader.append(stream.data(), split);
    while (reader.next(body) == Status::message) bodies.push_back(body);
    reader.append(stream.data() + split, stream.size() - split);
    while (reader.next(body) == Status::message) bodies.push_back(body);
    ASSERT_EQ(bodies, (std::vector<std::string>{R"({"a":1})", R"({"b":"ä"})"})) << "split at " << split;
    EXPECT_TRUE(reader.empty());
  }
}

TEST(MessageFraming, HeaderNamesCountInAnyCaseAndContentTypeIsIgnored) {
  MessageReader reader;
  const std::string text = "content-length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}";
  reader.append(text.data(), text.size());
  std::string body;
  ASSERT_EQ(reader.next(body), Status::message);
  EXPECT_EQ(body, "{}");
}

TEST(MessageFraming, HeaderWithoutUsableLengthIsDroppedAndReadingGoesOn) {
  for (const std::string bad : {"Content-Type: x\r\n\r\n", "Content-Length: -4\r\n\r\n",
                                "Content-Length: 12abc\r\n\r\n", "Content-Length:\r\n\r\n"}) {
    MessageReader reader;
    const std::string text = bad + frame_message("[]");
    reader.append(text.data(), text.size());
    std::string body;
    EXPECT_EQ(reader.next(body), Status::bad_header) << bad;
    ASSERT_EQ(reader.next(body), Status::message) << bad;
    EXPECT_EQ(body, "[]");
  }
}

TEST(MessageFraming, EndlessHeaderIsDroppedInsteadOfWaitedFor) {
  MessageReader reader;
  const std::string junk(5000, 'x');
  reader.append(junk.data(), junk.size());
  std::string body;
  EXPECT_EQ(reader.next(body), Status::bad_header);
  EXPECT_TRUE(reader.empty());
}

}  // namespace
}  // namespace korvlsp
