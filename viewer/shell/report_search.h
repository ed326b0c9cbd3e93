// Finding a text in the report, as Bearbeiten > Suchen does: letters
// compare without regard to case (A to Z and the umlauts), and the search
// goes on from the start when it reaches the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "report_lines.h"

namespace korvzeit {

// A place in the report: line and character (not byte) column.
struct TextPlace {
  std::size_t line = 0;
  std::size_t column = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
  friend auto operator<=>(const TextPlace&, const TextPlace&) = default;
};

struct TextMatch {
  TextPlace start;
  std::size_t length = 0;  // characters, all on the start's line
};

// The first match of what (UTF-8) at or after from, else the first one
// before it. Nothing for an empty text or when there is no match.
std::optional<TextMatch> FindText(const ReportLines& lines, std::string_view what, TextPlace from);

}  // namespace korvzeit
