#include "message_framing.h"

#include <gtest/gtest.h>

#include <ostream>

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

// What a reader makes of a stream given whole: each message's body, "?" for
// a dropped run of bytes, "!N" for a body of N bytes over the limit.
std::vector<std::string> outcomes(const std::string& stream, std::size_t max_body = max_message_bytes) {
  MessageReader reader(max_body);
  reader.append(stream.data(), stream.size());
  std::vector<std::string> seen;
  std::string body;
  for (Status status; (status = reader.next(body)) != Status::need_more;) {
    if (status == Status::message) seen.push_back(body);
    if (status == Status::bad_header) seen.push_back("?");
    if (status == Status::too_large) seen.push_back("!" + std::to_string(reader.skipped_length()));
  }
  return seen;
}

struct ResyncCase {
  const char* name;
  std::string stream;
  std::vector<std::string> seen;
};

void PrintTo(const ResyncCase& c, std::ostream* out) { *out << c.name; }

class Resynchronisation : public testing::TestWithParam<ResyncCase> {};

TEST_P(Resynchronisation, ReadingGoesOnAtTheNextHeader) {
  EXPECT_EQ(outcomes(GetParam().stream), GetParam().seen);
}

const std::string body_108 = R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{"position":{"line":0,"character":0}}})";

INSTANTIATE_TEST_SUITE_P(
    BadFrames, Resynchronisation,
    testing::Values(
        ResyncCase{"BodyWithoutHeader", body_108 + frame_message("[1]") + frame_message("[2]"), {"?", "[1]", "[2]"}},
        ResyncCase{"LengthWithLetters", "Content-Length: 12abc\r\n\r\n{\"a\":123456}" + frame_message("[1]"),
                   {"?", "[1]"}},
        ResyncCase{"LengthShorterThanBody", "Content-Length: 5\r\n\r\n{\"a\":1}" + frame_message("[1]"),
                   {"{\"a\":", "?", "[1]"}},
        ResyncCase{"TwoDifferentLengthsGoOnAtTheSecond",
                   "Content-Length: 3\r\nContent-Length: 4\r\n\r\n[11]" + frame_message("[1]"), {"?", "[11]", "[1]"}},
        ResyncCase{"JunkLineInHeader", "Content-Length: 3\r\n{junk}\r\n\r\n[1]" + frame_message("[2]"), {"?", "[2]"}},
        ResyncCase{"LowerCaseHeaderAfterJunk", "xx yy" + std::string("content-length: 3\r\n\r\n[1]"), {"?", "[1]"}},
        ResyncCase{"OnlyJunk", std::string(300, '}'), {"?"}}),
    [](const testing::TestParamInfo<ResyncCase>& info) { return info.param.name; });

TEST(MessageFraming, JunkKeepsOnlyWhatMayBeginAHeader) {
  MessageReader reader;
  const std::string junk = std::string(200, '{') + "Content-Le";
  reader.append(junk.data(), junk.size());
  std::string body;
  EXPECT_EQ(reader.next(body), Status::bad_header);
  EXPECT_EQ(reader.buffered(), 10u);
  EXPECT_FALSE(reader.between_messages());
  const std::string rest = "ngth: 2\r\n\r\n[]";
  reader.append(rest.data(), rest.size());
  ASSERT_EQ(reader.next(body), Status::message);
  EXPECT_EQ(body, "[]");
  EXPECT_TRUE(reader.between_messages());
}

TEST(MessageFraming, LimitIsOnTheBodyLength) {
  EXPECT_EQ(outcomes(frame_message("[12]") + frame_message("[1]"), 4), (std::vector<std::string>{"[12]", "[1]"}));
  EXPECT_EQ(outcomes(frame_message("[123]") + frame_message("[1]"), 4), (std::vector<std::string>{"!5", "[1]"}));
  EXPECT_EQ(outcomes("Content-Length: 1099511627776\r\n\r\n[1]"), (std::vector<std::string>{"!1099511627776"}));
}

// The whole limit, fed as a pipe delivers it: a body of exactly the limit is
// taken; one byte more is skipped without ever being held.
TEST(MessageFraming, BodyAtTheLimitIsTakenOnePastIsSkippedUnstored) {
  const std::string chunk(1 << 20, ' ');
  for (const std::size_t length : {max_message_bytes, max_message_bytes + 1}) {
    MessageReader reader;
    const std::string header = "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    reader.append(header.data(), header.size());
    std::string body;
    std::vector<Status> seen;
    std::size_t most_held = 0;
    // The body: blanks, then "[]"; fed a piece at a time.
    const auto feed = [&](const char* bytes, std::size_t n) {
      reader.append(bytes, n);
      for (Status s; (s = reader.next(body)) != Status::need_more;) seen.push_back(s);
      most_held = std::max(most_held, reader.buffered());
    };
    for (std::size_t sent = 0; sent < length - 2;) {
      const std::size_t n = std::min(chunk.size(), length - 2 - sent);
      feed(chunk.data(), n);
      sent += n;
    }
    feed("[]", 2);
    const std::string after = frame_message("[7]");
    reader.append(after.data(), after.size());
    for (Status s; (s = reader.next(body)) != Status::need_more;) seen.push_back(s);
    EXPECT_EQ(body, "[7]");
    if (length == max_message_bytes) {
      EXPECT_EQ(seen, (std::vector<Status>{Status::message, Status::message}));
    } else {
      EXPECT_EQ(seen, (std::vector<Status>{Status::too_large, Status::message}));
      EXPECT_EQ(most_held, 0u);
    }
    EXPECT_TRUE(reader.empty());
  }
}

}  // namespace
}  // namespace korvlsp
