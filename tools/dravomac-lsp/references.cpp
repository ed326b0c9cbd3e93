// Find references: every use of a variable or label, with its declaration
// (and a label's placing) when the client asks for it.
#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

json references(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::DeclaredName* name = name_at(request.compiled(), at);
  json list = json::array();
  if (name == nullptr) return list;
  bool with_declaration = true;
  if (request.params.contains("context") && request.params["context"].contains("includeDeclaration"))
    with_declaration = request.params["context"]["includeDeclaration"].get<bool>();
  for (const dravo::SourceSpan& span : occurrences(*name)) {
    if (!with_declaration && is_definition(*name, span)) continue;
    list.push_back({{"uri", request.document.uri()}, {"range", lsp_range(request.lines(), span)}});
  }
  return list;
}

}  // namespace korvlsp
