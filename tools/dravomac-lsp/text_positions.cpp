#include "text_positions.h"

#include <algorithm>

namespace korvlsp {

int utf8_sequence_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 1;
  if (i + length > s.size()) return 1;
  for (int k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 1;
  return length;
}

LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  ends_.reserve(text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    ends_.push_back(i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    starts_.push_back(i + 1);
  }
  ends_.push_back(text.size());
}

std::string_view LineIndex::line(int32_t line) const {
  if (line < 0 || line >= line_count()) return {};
  return text_.substr(starts_[line], ends_[line] - starts_[line]);
}

int32_t LineIndex::utf16_column(int32_t line_number, int32_t byte_column) const {
  const std::string_view s = line(line_number);
  int32_t units = 0;
  std::size_t i = 0;
  while (i < s.size() && static_cast<int32_t>(i) < byte_column) {
    const int length = utf8_sequence_length(s, i);
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

int32_t LineIndex::byte_column(int32_t line_number, int32_t utf16_column) const {
  const std::string_view s = line(line_number);
  int32_t units = 0;
  std::size_t i = 0;
  while (i < s.size() && units < utf16_column) {
    const int length = utf8_sequence_length(s, i);
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return static_cast<int32_t>(i);
}

std::size_t LineIndex::offset(int32_t line_number, int32_t byte_column) const {
  if (line_number < 0) return 0;
  if (line_number >= line_count()) return text_.size();
  const std::size_t length = line(line_number).size();
  return starts_[line_number] + std::min<std::size_t>(std::max(byte_column, 0), length);
}

}  // namespace korvlsp
