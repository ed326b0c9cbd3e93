// Formatting: every line indented by the depth of the IF, WHILE, REPEAT and
// menu blocks around it (the client's tab size in blanks, or tabs), trailing
// blanks removed. The macro's own frame adds no depth; an ELSE and a closing
// line stand at their opening line's depth. Nothing else changes: a string
// literal left open at its line's end keeps its trailing blanks.
#include <algorithm>

#include "language_features.h"

namespace korvlsp {

namespace {

bool indents(dravo::BlockKind kind) {
  return kind == dravo::BlockKind::if_block || kind == dravo::BlockKind::while_block ||
         kind == dravo::BlockKind::repeat_block || kind == dravo::BlockKind::menu;
}

// Depth of each line (from 1): the indenting blocks that hold it strictly
// between their opening and closing lines (ELSE lines excepted).
std::vector<int> line_depths(const dravo::CompileResult& compiled, int32_t line_count) {
  std::vector<int> depth(line_count + 2, 0);
  for (const dravo::SourceBlock& block : compiled.index.blocks) {
    if (!indents(block.kind) || block.first_line <= 0) continue;
    const int32_t last = block.last_line > 0 ? block.last_line : line_count + 1;
    for (int32_t line = block.first_line + 1; line < last && line <= line_count; ++line)
      if (line != block.else_line) ++depth[line];
  }
  return depth;
}

// Where the line's kept text ends: after its last non-blank, or at the end
// of a string literal that runs to the line's end.
std::size_t kept_end(const dravo::CompileResult& compiled, int32_t line, std::string_view text) {
  std::size_t end = text.find_last_not_of(" \t");
  end = end == std::string_view::npos ? 0 : end + 1;
  for (const dravo::SourceToken& token : compiled.index.tokens) {
    if (token.span.line != line || token.token_class != dravo::TokenClass::string || token.span.column < 0) continue;
    end = std::max<std::size_t>(end, std::min<std::size_t>(text.size(), token.span.column + token.span.length));
  }
  return end;
}

}  // namespace

json formatting(const RequestContext& request) {
  const json& options = required(request.params, "options");
  const int tab_size = std::clamp(options.value("tabSize", 2), 1, 16);
  const bool spaces = options.value("insertSpaces", true);
  const std::string unit = spaces ? std::string(tab_size, ' ') : std::string("\t");
  const dravo::CompileResult& compiled = request.compiled();
  const LineIndex& lines = request.lines();
  const std::vector<int> depth = line_depths(compiled, lines.line_count());
  json edits = json::array();
  for (int32_t l = 0; l < lines.line_count(); ++l) {
    const std::string_view text = lines.line(l);
    const std::size_t end = kept_end(compiled, l + 1, text);
    const std::size_t start = std::min(end, text.find_first_not_of(" \t") == std::string_view::npos
                                                ? text.size()
                                                : text.find_first_not_of(" \t"));
    std::string wanted;
    if (start < end) {
      for (int i = 0; i < depth[l + 1]; ++i) wanted += unit;
      wanted.append(text.substr(start, end - start));
    }
    if (wanted == text) continue;
    edits.push_back({{"range", {{"start", {{"line", l}, {"character", 0}}},
                                {"end", {{"line", l}, {"character", lines.utf16_length(l)}}}}},
                     {"newText", wanted}});
  }
  return edits;
}

}  // namespace korvlsp
