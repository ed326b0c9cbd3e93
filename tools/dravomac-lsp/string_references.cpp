#include "string_references.h"

namespace korvlsp {

const dravo::StringReference* string_reference_at(const dravo::CompileResult& compiled, const SourcePosition& at) {
  for (const dravo::StringReference& r : compiled.index.string_references)
    if (span_contains(r.span, at)) return &r;
  return nullptr;
}

std::string_view definition_text(const LineIndex& lines, int32_t line) {
  if (line < 1 || line > lines.line_count()) return {};
  std::string_view text = lines.line(line - 1);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  text.remove_prefix(first);
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

}  // namespace korvlsp
