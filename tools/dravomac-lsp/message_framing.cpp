#include "message_framing.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace korvlsp {

namespace {

constexpr std::string_view header_end = "\r\n\r\n";
// A header block larger than this is no header: it is dropped instead of
// waited for.
constexpr std::size_t max_header_bytes = 4096;

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The Content-Length of a header block, or nullopt when it has none or an
// unreadable one.
std::optional<std::size_t> content_length(std::string_view headers) {
  std::optional<std::size_t> length;
  while (!headers.empty()) {
    const std::size_t eol = headers.find("\r\n");
    const std::string_view line = headers.substr(0, eol);
    headers = eol == std::string_view::npos ? std::string_view() : headers.substr(eol + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (!iequals(trim(line.substr(0, colon)), "Content-Length")) continue;
    const std::string_view value = trim(line.substr(colon + 1));
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    length = n;
  }
  return length;
}

}  // namespace

MessageReader::Status MessageReader::next(std::string& body) {
  const std::size_t end = buffer_.find(header_end);
  if (end == std::string::npos) {
    if (buffer_.size() <= max_header_bytes) return Status::need_more;
    buffer_.clear();
    return Status::bad_header;
  }
  const std::optional<std::size_t> length =
      content_length(std::string_view(buffer_).substr(0, end));
  const std::size_t start = end + header_end.size();
  if (!length) {
    buffer_.erase(0, start);
    return Status::bad_header;
  }
  if (buffer_.size() - start < *length) return Status::need_more;
  body.assign(buffer_, start, *length);
  buffer_.erase(0, start + *length);
  return Status::message;
}

std::string frame_message(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace korvlsp
