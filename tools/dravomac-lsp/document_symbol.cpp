// Document symbols: the macro, and inside it its variables by kind, its
// labels and its menu blocks, in source order.
#include <algorithm>
#include <map>

#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

namespace {

constexpr int symbol_function = 12;
constexpr int symbol_variable = 13;
constexpr int symbol_namespace = 3;
constexpr int symbol_key = 20;

json lines_range(const LineIndex& lines, int32_t first, int32_t last) {
  const int32_t l = std::clamp(last - 1, 0, lines.line_count() - 1);
  return {{"start", {{"line", std::clamp(first - 1, 0, lines.line_count() - 1)}, {"character", 0}}},
          {"end", {{"line", l}, {"character", lines.utf16_length(l)}}}};
}

// The first menu name of each line that has one, by line from 1.
std::map<int32_t, const dravo::SourceToken*> menu_names_by_line(const dravo::CompileResult& compiled) {
  std::map<int32_t, const dravo::SourceToken*> names;
  for (const dravo::SourceToken& token : compiled.index.tokens)
    if (token.token_class == dravo::TokenClass::menu_name) names.try_emplace(token.span.line, &token);
  return names;
}

// The menu's name as written on the block's first line.
std::string menu_name(const RequestContext& request, const std::map<int32_t, const dravo::SourceToken*>& names,
                      const dravo::SourceBlock& block, dravo::SourceSpan& where) {
  const auto found = names.find(block.first_line);
  if (found == names.end()) {
    where = {block.first_line, -1, 0};
    return "#";
  }
  const dravo::SourceToken& token = *found->second;
  where = token.span;
  const std::string_view line = request.lines().line(token.span.line - 1);
  return std::string(line.substr(std::min<std::size_t>(token.span.column, line.size()), token.span.length));
}

struct Entry {
  int32_t line;
  json symbol;
};

}  // namespace

json document_symbols(const RequestContext& request) {
  const dravo::CompileResult& compiled = request.compiled();
  const LineIndex& lines = request.lines();
  std::vector<Entry> children;
  const dravo::DeclaredName* macro = nullptr;
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (!is_declared(name)) continue;
    if (name.kind == dravo::NameKind::macro) {
      macro = &name;
      continue;
    }
    const dravo::SourceSpan& where = defining_span(name);
    const json range = lsp_range(lines, where);
    children.push_back({where.line,
                        {{"name", name.name},
                         {"detail", kind_word(name.kind)},
                         {"kind", name.kind == dravo::NameKind::label ? symbol_key : symbol_variable},
                         {"range", range},
                         {"selectionRange", range}}});
  }
  const auto menu_names = menu_names_by_line(compiled);
  for (const dravo::SourceBlock& block : compiled.index.blocks) {
    if (block.kind != dravo::BlockKind::menu) continue;
    dravo::SourceSpan where;
    const std::string name = menu_name(request, menu_names, block, where);
    const int32_t last = block.last_line > 0 ? block.last_line : lines.line_count();
    json range = lines_range(lines, block.first_line, last);
    children.push_back({block.first_line,
                        {{"name", name},
                         {"detail", "BEGIN " + name},
                         {"kind", symbol_namespace},
                         {"range", range},
                         {"selectionRange", where.column >= 0 ? lsp_range(lines, where) : range}}});
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const Entry& a, const Entry& b) { return a.line < b.line; });
  json list = json::array();
  for (Entry& child : children) list.push_back(std::move(child.symbol));
  if (macro == nullptr) return list;

  int32_t first = macro->declaration.line, last = lines.line_count();
  for (const dravo::SourceBlock& block : compiled.index.blocks)
    if (block.kind == dravo::BlockKind::macro && block.last_line > 0) last = block.last_line;
  json range = lines_range(lines, first, last);
  // The range must hold every child, also one outside the macro's lines.
  for (const json& child : list)
    if (child["range"]["end"]["line"].get<int>() > range["end"]["line"].get<int>()) range["end"] = child["range"]["end"];
  return json::array({{{"name", macro->name},
                       {"detail", "MAKRO"},
                       {"kind", symbol_function},
                       {"range", range},
                       {"selectionRange", lsp_range(lines, macro->declaration)},
                       {"children", list}}});
}

}  // namespace korvlsp
