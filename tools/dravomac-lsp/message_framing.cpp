#include "message_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace korvlsp {

namespace {

constexpr std::string_view header_end = "\r\n\r\n";
constexpr std::string_view length_name = "content-length";
// A header block larger than this is no header: it is dropped instead of
// waited for. So is a header name longer than the other bound.
constexpr std::size_t max_header_bytes = 4096;
constexpr std::size_t max_name_bytes = 64;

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

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Where the first header name of text ends: its ':' when text starts with
// one, npos when it cannot, text's size while the name may still be coming.
std::size_t name_end(std::string_view text) {
  const auto past = std::find_if_not(text.begin(), text.end(), is_name_char);
  const std::size_t k = static_cast<std::size_t>(past - text.begin());
  if (k == text.size()) return k <= max_name_bytes ? k : std::string_view::npos;
  return k > 0 && text[k] == ':' ? k : std::string_view::npos;
}

// The Content-Length of a header block, or nullopt when it has none, an
// unreadable one, or a line that is no header.
std::optional<std::size_t> content_length(std::string_view headers) {
  std::optional<std::size_t> length;
  while (!headers.empty()) {
    const std::size_t eol = headers.find("\r\n");
    const std::string_view line = headers.substr(0, eol);
    headers = eol == std::string_view::npos ? std::string_view() : headers.substr(eol + 2);
    const std::size_t colon = name_end(line);
    if (colon == std::string_view::npos || colon == line.size()) return std::nullopt;
    if (!iequals(line.substr(0, colon), length_name)) continue;
    const std::string_view value = trim(line.substr(colon + 1));
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    if (length && *length != n) return std::nullopt;
    length = n;
  }
  return length;
}

// Where the next "Content-Length" starts at or after from (any case); npos
// when none does.
std::size_t next_length_header(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i + length_name.size() <= text.size(); ++i)
    if (iequals(text.substr(i, length_name.size()), length_name)) return i;
  return std::string_view::npos;
}

// The longest end of text that could begin a "Content-Length".
std::size_t partial_header_tail(std::string_view text) {
  for (std::size_t n = std::min(text.size(), length_name.size() - 1); n > 0; --n)
    if (iequals(text.substr(text.size() - n), length_name.substr(0, n))) return n;
  return 0;
}

}  // namespace

void MessageReader::append(const char* bytes, std::size_t count) {
  const std::size_t skipped = std::min(count, skipping_);
  skipping_ -= skipped;
  buffer_.append(bytes + skipped, count - skipped);
}

void MessageReader::skip(std::size_t count) {
  const std::size_t now = std::min(count, buffer_.size());
  buffer_.erase(0, now);
  skipping_ = count - now;
}

bool MessageReader::resynchronise() {
  const bool began = !resynchronising_;
  resynchronising_ = true;
  const std::size_t next = next_length_header(buffer_, 1);
  if (next != std::string::npos)
    buffer_.erase(0, next);
  else
    buffer_.erase(0, buffer_.size() - partial_header_tail(std::string_view(buffer_).substr(1)));
  return began;
}

MessageReader::Status MessageReader::next(std::string& body) {
  for (;;) {
    if (skipping_ > 0 || buffer_.empty()) return Status::need_more;
    const std::size_t first_name = name_end(buffer_);
    const std::size_t end = buffer_.find(header_end);
    std::optional<std::size_t> length;
    if (first_name == buffer_.size() || (first_name != std::string::npos && end == std::string::npos &&
                                         buffer_.size() <= max_header_bytes))
      return Status::need_more;
    if (first_name != std::string::npos && end != std::string::npos)
      length = content_length(std::string_view(buffer_).substr(0, end));
    if (!length) {
      if (resynchronise()) return Status::bad_header;
      continue;
    }
    resynchronising_ = false;
    const std::size_t start = end + header_end.size();
    if (*length > max_body_) {
      buffer_.erase(0, start);
      skipped_length_ = *length;
      skip(*length);
      return Status::too_large;
    }
    if (buffer_.size() - start < *length) return Status::need_more;
    body.assign(buffer_, start, *length);
    buffer_.erase(0, start + *length);
    return Status::message;
  }
}

std::string frame_message(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace korvlsp
