// Go to definition: a variable's declaration, a label's placing (also from a
// GOTO before it).
#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

json definition(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::DeclaredName* name = name_at(request.compiled(), at);
  if (name == nullptr || !is_declared(*name)) return nullptr;
  return {{"uri", request.document.uri()}, {"range", lsp_range(request.lines(), defining_span(*name))}};
}

}  // namespace korvlsp
