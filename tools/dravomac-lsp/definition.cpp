// Go to definition: a variable's declaration, a label's placing (also from a
// GOTO before it), an "@n" reference's header line.
#include "language_features.h"
#include "source_names.h"
#include "string_references.h"

namespace korvlsp {

json definition(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::StringReference* reference = string_reference_at(request.compiled(), at);
  if (reference != nullptr) {
    if (reference->definition_line == 0) return nullptr;
    return {{"uri", request.document.uri()}, {"range", lsp_range(request.lines(), {reference->definition_line, -1, 0})}};
  }
  const dravo::DeclaredName* name = name_at(request.compiled(), at);
  if (name == nullptr || !is_declared(*name)) return nullptr;
  return {{"uri", request.document.uri()}, {"range", lsp_range(request.lines(), defining_span(*name))}};
}

}  // namespace korvlsp
