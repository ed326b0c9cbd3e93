// The language features, one file each, named by the feature. Each answers
// one request on one document.
#pragma once

#include <nlohmann/json.hpp>

#include "protocol.h"

namespace korvlsp {

// The publishDiagnostics parameters for the document's current text.
json published_diagnostics(Document& document, const Definitions& definitions);

json document_symbols(const RequestContext& request);
json definition(const RequestContext& request);
json references(const RequestContext& request);
json document_highlights(const RequestContext& request);
json hover(const RequestContext& request);
json completion(const RequestContext& request);
json folding_ranges(const RequestContext& request);
// The answer's JSON text, written directly: the answer is large.
Answer semantic_tokens_text(const RequestContext& request);
json prepare_rename(const RequestContext& request);
json rename(const RequestContext& request);
json formatting(const RequestContext& request);
json code_actions(const RequestContext& request);
json signature_help(const RequestContext& request);

// The token types semantic_tokens_text numbers its tokens by.
json semantic_token_legend();

}  // namespace korvlsp
