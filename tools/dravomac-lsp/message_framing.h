// The base protocol of a language server: every message is a header block
// ("Content-Length: N", optionally "Content-Type: ...", each line ended by
// CRLF, the block by an empty line) followed by N bytes of JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvlsp {

// The largest message body taken: a larger one is skipped unread.
constexpr std::size_t max_message_bytes = std::size_t{64} * 1024 * 1024;

// Cuts complete messages from the front of a byte buffer that grows as input
// arrives. After a frame it cannot read, it drops bytes up to the next
// "Content-Length" header and goes on from there.
class MessageReader {
 public:
  explicit MessageReader(std::size_t max_body = max_message_bytes) : max_body_(max_body) {}

  // The bytes of a body being skipped are dropped here, never kept.
  void append(const char* bytes, std::size_t count);

  enum class Status { message, need_more, bad_header, too_large };
  // message: body holds the next message's content, which is taken from the
  // buffer. need_more: no complete message yet. bad_header: bytes that are
  // no message frame (a header block without a usable Content-Length, or
  // text where a header belongs) were dropped, said once for each run of
  // them. too_large: a header announced a body over the limit (its length
  // in skipped_length); the body is skipped as it arrives.
  Status next(std::string& body);

  // Nothing of an unfinished message waits: no bytes kept, no body skipped.
  bool empty() const { return buffer_.empty() && skipping_ == 0; }
  // Empty, and the last bytes were a whole message: not a run of bytes that
  // no header followed.
  bool between_messages() const { return empty() && !resynchronising_; }
  std::size_t buffered() const { return buffer_.size(); }
  std::size_t skipped_length() const { return skipped_length_; }

 private:
  // Drops what cannot start a message; true when this began a run of such
  // bytes.
  bool resynchronise();
  void skip(std::size_t count);

  std::size_t max_body_;
  std::string buffer_;
  std::size_t skipping_ = 0;
  std::size_t skipped_length_ = 0;
  bool resynchronising_ = false;
};

// The message with its header, as it is written.
std::string frame_message(const std::string& body);

}  // namespace korvlsp
