// The base protocol of a language server: every message is a header block
// ("Content-Length: N", optionally "Content-Type: ...", each line ended by
// CRLF, the block by an empty line) followed by N bytes of JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvlsp {

// Cuts complete messages from the front of a byte buffer that grows as input
// arrives.
class MessageReader {
 public:
  void append(const char* bytes, std::size_t count) { buffer_.append(bytes, count); }

  enum class Status { message, need_more, bad_header };
  // message: body holds the next message's content, which is taken from the
  // buffer. need_more: no complete message yet. bad_header: the header block
  // has no usable Content-Length; it is dropped from the buffer, so reading
  // can go on with what follows.
  Status next(std::string& body);

  bool empty() const { return buffer_.empty(); }

 private:
  std::string buffer_;
};

// The message with its header, as it is written.
std::string frame_message(const std::string& body);

}  // namespace korvlsp
