// Document highlight: every place the name under the cursor stands; its
// declaration or placing is marked as written to.
#include "language_features.h"
#include "source_names.h"

namespace korvlsp {

namespace {
constexpr int highlight_read = 2;
constexpr int highlight_write = 3;
}  // namespace

json document_highlights(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const dravo::DeclaredName* name = name_at(request.compiled(), at);
  json list = json::array();
  if (name == nullptr) return list;
  for (const dravo::SourceSpan& span : occurrences(*name)) {
    list.push_back({{"range", lsp_range(request.lines(), span)},
                    {"kind", is_definition(*name, span) ? highlight_write : highlight_read}});
  }
  return list;
}

}  // namespace korvlsp
