// The report's text held compactly: all lines in one block of UTF-8, each
// ended by "\n", and where each line starts. A million-line report costs
// its text and eight bytes a line, and any line is found at once.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvzeit {

class ReportLines {
 public:
  void Append(std::string_view line);
  // Room for so many lines and bytes, so a long report is not copied
  // again and again while it grows.
  void Reserve(std::size_t lines, std::size_t bytes);
  void Clear();
  // Keeps the first count lines.
  void Truncate(std::size_t count);
  // Appends every line of other.
  void AppendAll(const ReportLines& other);
  void Swap(ReportLines& other) noexcept;

  std::size_t Count() const { return starts_.size(); }
  bool Empty() const { return starts_.empty(); }
  // Line index without its line end.
  std::string_view Line(std::size_t index) const;
  // Characters (not bytes) of line index, and of the longest line.
  std::size_t Length(std::size_t index) const;
  std::size_t LongestLength() const { return longest_; }
  // The whole text, every line ended by "\n".
  const std::string& Utf8() const { return text_; }
  wxString Text() const { return wxString::FromUTF8(text_.data(), text_.size()); }
  // Line index as the window shows it.
  wxString LineText(std::size_t index) const;
  // Where a place (line, character column) stands in Utf8(); a line past
  // the last, or a column past its line's end, stands at that end.
  std::size_t Offset(std::size_t line, std::size_t column) const;

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
  std::size_t longest_ = 0;
};

// Characters of a UTF-8 text: bytes that do not continue a sequence.
std::size_t CountCharacters(std::string_view utf8);

}  // namespace korvzeit
