#include "protocol.h"

#include <algorithm>

namespace korvlsp {

json lsp_position(const LineIndex& lines, int32_t line, int32_t byte_column) {
  const int32_t l = std::clamp(line - 1, 0, lines.line_count() - 1);
  return {{"line", l}, {"character", lines.utf16_column(l, byte_column)}};
}

json lsp_range(const LineIndex& lines, const dravo::SourceSpan& span) {
  if (span.column < 0) {
    const int32_t l = std::clamp(span.line - 1, 0, lines.line_count() - 1);
    return {{"start", {{"line", l}, {"character", 0}}},
            {"end", {{"line", l}, {"character", lines.utf16_length(l)}}}};
  }
  return {{"start", lsp_position(lines, span.line, span.column)},
          {"end", lsp_position(lines, span.line, span.column + span.length)}};
}

std::string_view span_text(const LineIndex& lines, const dravo::SourceSpan& span) {
  const std::string_view line = lines.line(span.line - 1);  // lines count from 0
  if (span.column < 0 || static_cast<std::size_t>(span.column) >= line.size()) return {};
  return line.substr(static_cast<std::size_t>(span.column), static_cast<std::size_t>(span.length));
}

const json& required(const json& params, const char* name) {
  if (!params.is_object() || !params.contains(name))
    throw LspError(error_code::invalid_params, std::string("missing ") + name);
  return params[name];
}

SourcePosition source_position(const LineIndex& lines, const json& position) {
  const json& line = required(position, "line");
  const json& character = required(position, "character");
  if (!line.is_number_integer() || !character.is_number_integer())
    throw LspError(error_code::invalid_params, "position is not a line and character");
  // A huge unsigned number reads as a negative one: outside as well.
  const int64_t l = line.get<int64_t>();
  int64_t c = character.get<int64_t>();
  if (l < 0 || l >= lines.line_count() || c < 0)
    throw LspError(error_code::invalid_params, "position outside the document");
  // A character past the line's end means its end.
  c = std::min<int64_t>(c, INT32_MAX);
  return {static_cast<int32_t>(l + 1), lines.byte_column(static_cast<int32_t>(l), static_cast<int32_t>(c))};
}

bool span_contains(const dravo::SourceSpan& span, const SourcePosition& at) {
  return span.column >= 0 && span.line == at.line && at.column >= span.column &&
         at.column <= span.column + span.length;
}

}  // namespace korvlsp
