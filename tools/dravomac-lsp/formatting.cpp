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
  // Each block adds one from the line after its opening to the line before
  // its closing, and takes it back on its ELSE line: marked where the depth
  // steps, then summed, so that the cost does not grow with the nesting.
  std::vector<int> step(line_count + 3, 0);
  const auto add = [&](int32_t from, int32_t to, int by) {  // lines from..to-1
    from = std::min(from, line_count + 1);
    to = std::min(to, line_count + 1);
    if (from >= to) return;
    step[from] += by;
    step[to] -= by;
  };
  for (const dravo::SourceBlock& block : compiled.index.blocks) {
    if (!indents(block.kind) || block.first_line <= 0) continue;
    const int32_t last = block.last_line > 0 ? block.last_line : line_count + 1;
    add(block.first_line + 1, last, 1);
    if (block.else_line > block.first_line && block.else_line < last) add(block.else_line, block.else_line + 1, -1);
  }
  std::vector<int> depth(line_count + 2, 0);
  int running = 0;
  for (int32_t line = 1; line <= line_count; ++line) depth[line] = running += step[line];
  return depth;
}

// Where each line's string literals end (by line from 1, 0 where it has
// none): a literal that runs to the line's end keeps its trailing blanks.
std::vector<std::size_t> string_ends(const dravo::CompileResult& compiled, int32_t line_count) {
  std::vector<std::size_t> end(line_count + 2, 0);
  for (const dravo::SourceToken& token : compiled.index.tokens) {
    const int32_t line = token.span.line;
    if (token.token_class != dravo::TokenClass::string || token.span.column < 0 || line < 1 || line > line_count)
      continue;
    end[line] = std::max<std::size_t>(end[line], token.span.column + token.span.length);
  }
  return end;
}

// Where the line's kept text ends: after its last non-blank, or at the end
// of a string literal that runs to the line's end.
std::size_t kept_end(std::size_t string_end, std::string_view text) {
  std::size_t end = text.find_last_not_of(" \t");
  end = end == std::string_view::npos ? 0 : end + 1;
  return std::max(end, std::min(text.size(), string_end));
}

// The blanks (or tab) one depth indents by, from the client's options; a
// tab size that is no whole number from 1 to max_tab_size, or an
// insertSpaces that is no truth value, is InvalidParams.
constexpr int64_t max_tab_size = 16;

std::string indent_unit(const json& options) {
  if (!options.is_object()) throw LspError(error_code::invalid_params, "options is not an object");
  const json tab_size = options.value("tabSize", json(2));
  const json spaces = options.value("insertSpaces", json(true));
  if (!tab_size.is_number_integer() || tab_size.get<int64_t>() < 1 || tab_size.get<int64_t>() > max_tab_size)
    throw LspError(error_code::invalid_params, "tabSize must be a whole number from 1 to 16");
  if (!spaces.is_boolean()) throw LspError(error_code::invalid_params, "insertSpaces must be true or false");
  return spaces.get<bool>() ? std::string(tab_size.get<std::size_t>(), ' ') : std::string("\t");
}

}  // namespace

json formatting(const RequestContext& request) {
  const std::string unit = indent_unit(required(request.params, "options"));
  const dravo::CompileResult& compiled = request.compiled();
  const LineIndex& lines = request.lines();
  const std::vector<int> depth = line_depths(compiled, lines.line_count());
  const std::vector<std::size_t> literal_end = string_ends(compiled, lines.line_count());
  json edits = json::array();
  for (int32_t l = 0; l < lines.line_count(); ++l) {
    const std::string_view text = lines.line(l);
    const std::size_t end = kept_end(literal_end[l + 1], text);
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
