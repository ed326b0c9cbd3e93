#include "unit/column_map.h"

namespace dravo {

void ColumnMap::header_line(int32_t line, std::size_t length) {
  header_lines_.push_back({line, static_cast<int32_t>(length)});
}

void ColumnMap::bytes_replaced(int32_t line, std::size_t column, std::size_t source_length,
                               std::size_t prepared_length) {
  replacements_[line].push_back({static_cast<int32_t>(column), static_cast<int32_t>(source_length),
                               static_cast<int32_t>(prepared_length)});
}

void ColumnMap::string_defined(int32_t number, int32_t line) { definitions_.push_back({number, line}); }

void ColumnMap::string_referenced(int32_t line, std::size_t column, std::size_t length, int32_t number,
                                  int32_t defined_on) {
  references_.push_back(
      {{line, static_cast<int32_t>(column), static_cast<int32_t>(length)}, number, defined_on});
}

// Replacements come in the order of their columns; shift is how far the
// prepared line has moved ahead of the source before the next one. An end
// (exclusive) within a replacement ends where the bytes it replaced end.
int ColumnMap::to_source(const std::vector<Replacement>& replacements, int column, bool end) const {
  int shift = 0;
  for (const Replacement& e : replacements) {
    const int prepared_start = e.column + shift;
    const int prepared_end = prepared_start + e.prepared_length;
    if (end ? column <= prepared_start : column < prepared_start) break;
    if (end ? column <= prepared_end : column < prepared_end) {
      return end ? e.column + e.source_length : e.column;
    }
    shift += e.prepared_length - e.source_length;
  }
  return column - shift;
}

SourceSpan ColumnMap::span(int32_t line, int start, int end) const {
  const auto found = replacements_.find(line);
  if (found == replacements_.end()) return {line, start, end - start};
  const int source_start = to_source(found->second, start, false);
  const int source_end = to_source(found->second, end, true);
  return {line, source_start, source_end - source_start};
}

}  // namespace dravo
