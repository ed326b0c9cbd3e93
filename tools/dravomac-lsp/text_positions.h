// Positions in a macro source as the compiler counts them (line from 1, byte
// column from 0) and as a language client counts them (line from 0, column
// in UTF-16 code units). The text a client sends is UTF-8; a byte that
// starts no valid UTF-8 sequence counts as one unit, as a Windows-1252
// character does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvlsp {

class LineIndex {
 public:
  explicit LineIndex(std::string_view text);

  // Lines counted from 0; a line ends with "\n", "\r\n" or a lone "\r", as
  // for the compiler and the client alike, and its text is without it.
  // There is always at least one line.
  int32_t line_count() const { return static_cast<int32_t>(starts_.size()); }
  std::string_view line(int32_t line) const;

  // Byte column of a line (from 0) to UTF-16 units; columns past the line's
  // end are clamped to it.
  int32_t utf16_column(int32_t line, int32_t byte_column) const;
  // UTF-16 units to a byte column of the line; clamped to the line's end.
  int32_t byte_column(int32_t line, int32_t utf16_column) const;
  // The line's length in UTF-16 units.
  int32_t utf16_length(int32_t line) const { return utf16_column(line, INT32_MAX); }

  // The byte offset in the whole text of a line's byte column.
  std::size_t offset(int32_t line, int32_t byte_column) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> ends_;  // where each line's text ends
};

// The length in bytes of the UTF-8 sequence that starts at s[i], 1 when it is
// none.
int utf8_sequence_length(std::string_view s, std::size_t i);

}  // namespace korvlsp
