#include "source_names.h"

#include <algorithm>

namespace korvlsp {

const dravo::DeclaredName* name_at(const dravo::CompileResult& compiled, const SourcePosition& at) {
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (span_contains(name.declaration, at) || span_contains(name.placement, at)) return &name;
    for (const dravo::SourceSpan& use : name.references)
      if (span_contains(use, at)) return &name;
  }
  return nullptr;
}

std::vector<dravo::SourceSpan> occurrences(const dravo::DeclaredName& name) {
  std::vector<dravo::SourceSpan> all;
  if (is_declared(name)) all.push_back(name.declaration);
  if (name.placement.line > 0 && name.placement.column >= 0) all.push_back(name.placement);
  for (const dravo::SourceSpan& use : name.references)
    if (use.column >= 0) all.push_back(use);
  std::sort(all.begin(), all.end(), [](const dravo::SourceSpan& a, const dravo::SourceSpan& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return all;
}

const char* kind_word(dravo::NameKind kind) {
  switch (kind) {
    case dravo::NameKind::macro: return "MAKRO";
    case dravo::NameKind::integer: return "INTEGER";
    case dravo::NameKind::double_: return "DOUBLE";
    case dravo::NameKind::point: return "PUNKT";
    case dravo::NameKind::character: return "CHARACTER";
    case dravo::NameKind::label: return "MARKE";
    case dravo::NameKind::undeclared: return "";
  }
  return "";
}

const dravo::SourceSpan& defining_span(const dravo::DeclaredName& name) {
  return name.kind == dravo::NameKind::label && name.placement.line > 0 ? name.placement : name.declaration;
}

bool is_definition(const dravo::DeclaredName& name, const dravo::SourceSpan& span) {
  return (is_declared(name) && span == name.declaration) || (name.placement.line > 0 && span == name.placement);
}

bool is_declared(const dravo::DeclaredName& name) {
  return name.kind != dravo::NameKind::undeclared && name.declaration.line > 0;
}

}  // namespace korvlsp
