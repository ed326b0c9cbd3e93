#include "report_search.h"

#include <string>

namespace korvzeit {
namespace {

// Folds to lower case what the report's texts hold in upper and lower
// case: ASCII letters and the German umlauts (as UTF-8).
std::string Fold(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      unsigned char next = static_cast<unsigned char>(folded[i + 1]);
      if (next == 0x84 || next == 0x96 || next == 0x9C) folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

// Byte offset of character column in line.
std::size_t ByteOfColumn(std::string_view line, std::size_t column) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    if (characters++ == column) return i;
  }
  return line.size();
}

std::optional<TextMatch> FindInLine(const ReportLines& lines, std::size_t index,
                                    const std::string& what, std::size_t fromColumn,
                                    std::size_t beforeColumn) {
  const std::string_view line = lines.Line(index);
  if (line.size() < what.size()) return std::nullopt;
  const std::string folded = Fold(line);
  const std::size_t at = folded.find(what, ByteOfColumn(line, fromColumn));
  if (at == std::string::npos) return std::nullopt;
  const std::size_t column = CountCharacters(line.substr(0, at));
  if (column >= beforeColumn) return std::nullopt;
  return TextMatch{{index, column}, CountCharacters(line.substr(at, what.size()))};
}

}  // namespace

std::optional<TextMatch> FindText(const ReportLines& lines, std::string_view what, TextPlace from) {
  if (what.empty() || lines.Empty()) return std::nullopt;
  const std::string folded = Fold(what);
  const std::size_t count = lines.Count();
  if (from.line >= count) from = {};
  constexpr std::size_t kLineEnd = static_cast<std::size_t>(-1);
  // From the place to the end, then from the start up to the place.
  for (std::size_t step = 0; step <= count; ++step) {
    const std::size_t index = (from.line + step) % count;
    const std::size_t fromColumn = step == 0 ? from.column : 0;
    const std::size_t before = step == count ? from.column : kLineEnd;
    if (auto match = FindInLine(lines, index, folded, fromColumn, before)) return match;
  }
  return std::nullopt;
}

}  // namespace korvzeit
