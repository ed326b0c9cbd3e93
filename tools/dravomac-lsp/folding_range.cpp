// Folding ranges: the macro, menu blocks, IF (its THEN and ELSE parts each),
// WHILE and REPEAT bodies, and the string-definition header. A block folds
// up to the line before its closing line, so the closing word stays seen.
#include "language_features.h"

namespace korvlsp {

namespace {

void add_fold(json& list, int32_t first_line, int32_t last_line, const char* kind = nullptr) {
  // Lines from 1 to the client's lines from 0.
  const int32_t start = first_line - 1, end = last_line - 1;
  if (start < 0 || end <= start) return;
  json range = {{"startLine", start}, {"endLine", end}};
  if (kind != nullptr) range["kind"] = kind;
  list.push_back(std::move(range));
}

}  // namespace

json folding_ranges(const RequestContext& request) {
  json list = json::array();
  const int32_t line_count = request.lines().line_count();
  for (const dravo::SourceBlock& block : request.compiled().index.blocks) {
    if (block.kind == dravo::BlockKind::string_header) {
      add_fold(list, block.first_line, block.last_line > 0 ? block.last_line : block.first_line, "imports");
      continue;
    }
    // An unclosed block folds to the end of the text.
    const int32_t closing = block.last_line > 0 ? block.last_line : line_count + 1;
    if (block.else_line > 0) {
      add_fold(list, block.first_line, block.else_line - 1);
      add_fold(list, block.else_line, closing - 1);
    } else {
      add_fold(list, block.first_line, closing - 1);
    }
  }
  return list;
}

}  // namespace korvlsp
