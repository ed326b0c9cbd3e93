#include "report_lines.h"

#include <algorithm>
#include <utility>

namespace korvzeit {

std::size_t CountCharacters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void ReportLines::Append(std::string_view line) {
  starts_.push_back(text_.size());
  text_.append(line);
  text_ += '\n';
  // A line has at most as many characters as bytes: most lines need no
  // counting at all.
  if (line.size() > longest_) longest_ = std::max(longest_, CountCharacters(line));
}

void ReportLines::Reserve(std::size_t lines, std::size_t bytes) {
  starts_.reserve(lines);
  text_.reserve(bytes);
}

void ReportLines::Clear() {
  ReportLines empty;
  Swap(empty);
}

void ReportLines::Truncate(std::size_t count) {
  if (count >= starts_.size()) return;
  text_.resize(starts_[count]);
  starts_.resize(count);
}

void ReportLines::AppendAll(const ReportLines& other) {
  const std::size_t base = text_.size();
  text_ += other.text_;
  for (std::size_t start : other.starts_) starts_.push_back(base + start);
  longest_ = std::max(longest_, other.longest_);
}

void ReportLines::Swap(ReportLines& other) noexcept {
  text_.swap(other.text_);
  starts_.swap(other.starts_);
  std::swap(longest_, other.longest_);
}

std::string_view ReportLines::Line(std::size_t index) const {
  if (index >= starts_.size()) return {};
  const std::size_t start = starts_[index];
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  return std::string_view(text_).substr(start, end - start - 1);
}

std::size_t ReportLines::Length(std::size_t index) const { return CountCharacters(Line(index)); }

std::size_t ReportLines::Offset(std::size_t line, std::size_t column) const {
  if (line >= starts_.size()) return text_.size();
  const std::string_view text = Line(line);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == column) return starts_[line] + i;
  }
  return starts_[line] + text.size();
}

wxString ReportLines::LineText(std::size_t index) const {
  const std::string_view line = Line(index);
  return wxString::FromUTF8(line.data(), line.size());
}

}  // namespace korvzeit
