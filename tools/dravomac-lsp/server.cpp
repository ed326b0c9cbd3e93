#include "server.h"

#include <string_view>

#include "language_features.h"
#include "korv_version.h"
#include "protocol.h"

namespace korvlsp {

namespace {

using Feature = json (*)(const RequestContext&);

struct DocumentRequest {
  std::string_view method;
  Feature feature;
};

// The requests on one document, each answered by its feature.
constexpr DocumentRequest document_requests[] = {
    {"textDocument/documentSymbol", document_symbols},
    {"textDocument/definition", definition},
    {"textDocument/references", references},
    {"textDocument/documentHighlight", document_highlights},
    {"textDocument/foldingRange", folding_ranges},
    {"textDocument/semanticTokens/full", semantic_tokens},
    {"textDocument/prepareRename", prepare_rename},
    {"textDocument/rename", rename},
    {"textDocument/formatting", formatting},
    {"textDocument/hover", hover},
    {"textDocument/completion", completion},
    {"textDocument/codeAction", code_actions},
    {"textDocument/signatureHelp", signature_help},
};

json capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
      {"documentSymbolProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"documentHighlightProvider", true},
      {"foldingRangeProvider", true},
      {"semanticTokensProvider", {{"legend", semantic_token_legend()}, {"full", true}}},
      {"renameProvider", {{"prepareProvider", true}}},
      {"documentFormattingProvider", true},
      {"hoverProvider", true},
      {"completionProvider", {{"triggerCharacters", {"#", "$"}}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
      {"workspaceSymbolProvider", true},
  };
}

json error_answer(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

bool is_valid_id(const json& id) { return id.is_number_integer() || id.is_string(); }

}  // namespace

Server::Server(Sink sink, DefinitionSearch search) : sink_(std::move(sink)), search_(std::move(search)) {}

Server::~Server() = default;

void Server::receive(const std::string& body, Clock::time_point now) {
  json message;
  try {
    message = json::parse(body);
  } catch (const json::exception& e) {
    sink_(error_answer(nullptr, error_code::parse_error, e.what()));
    return;
  }
  dispatch(message, now);
}

void Server::dispatch(const json& message, Clock::time_point now) {
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // An answer to a request of ours (we send none) needs nothing.
    if (message.is_object() && (message.contains("result") || message.contains("error"))) return;
    const json id = message.is_object() && message.contains("id") ? message["id"] : json(nullptr);
    sink_(error_answer(is_valid_id(id) ? id : json(nullptr), error_code::invalid_request,
                       "not a request or notification"));
    return;
  }
  const std::string method = message["method"].get<std::string>();
  const json params = message.contains("params") ? message["params"] : json::object();
  if (!message.contains("id")) {
    try {
      take_notification(method, params, now);
    } catch (const std::exception&) {
      // A notification has no answer; a malformed one changes nothing.
    }
    return;
  }
  const json& id = message["id"];
  if (!is_valid_id(id)) {
    sink_(error_answer(nullptr, error_code::invalid_request, "request id must be a number or string"));
    return;
  }
  try {
    sink_({{"jsonrpc", "2.0"}, {"id", id}, {"result", answer_request(method, params)}});
  } catch (const LspError& e) {
    sink_(error_answer(id, e.code, e.what()));
  } catch (const json::exception& e) {
    sink_(error_answer(id, error_code::invalid_params, e.what()));
  } catch (const std::exception& e) {
    sink_(error_answer(id, error_code::internal_error, e.what()));
  }
}

json Server::answer_request(const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) throw LspError(error_code::invalid_request, "already initialized");
    return initialize(params);
  }
  if (!initialized_) throw LspError(error_code::server_not_initialized, "not initialized");
  if (shut_down_) throw LspError(error_code::invalid_request, "shut down");
  if (method == "shutdown") {
    shut_down_ = true;
    return nullptr;
  }
  if (method == "workspace/symbol") {
    const json& query = required(params, "query");
    if (!query.is_string()) throw LspError(error_code::invalid_params, "query is not a string");
    return workspace_.symbols(query.get<std::string>(), *definitions_);
  }
  for (const DocumentRequest& request : document_requests) {
    if (request.method == method) {
      Document& document = document_of(params);
      return request.feature(RequestContext{document, *definitions_, params});
    }
  }
  throw LspError(error_code::method_not_found, "unknown method " + method);
}

json Server::initialize(const json& params) {
  std::string client_choice;
  if (params.is_object() && params.contains("initializationOptions")) {
    const json& options = params["initializationOptions"];
    if (options.is_object() && options.contains("definitionFile") && options["definitionFile"].is_string())
      client_choice = options["definitionFile"].get<std::string>();
  }
  definitions_ = std::make_unique<Definitions>(definition_places(client_choice, search_));
  workspace_.take_folders(params);
  initialized_ = true;
  return {{"capabilities", capabilities()},
          {"serverInfo", {{"name", "dravomac-lsp"}, {"version", KORV_VERSION}}}};
}

void Server::take_notification(const std::string& method, const json& params,
                               Clock::time_point now) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shut_down_) return;
  if (method == "initialized") {
    // Once the client listens, the user learns that there is no definition file.
    if (!definitions_->user_message().empty())
      sink_({{"jsonrpc", "2.0"},
             {"method", "window/showMessage"},
             {"params", {{"type", 2}, {"message", definitions_->user_message()}}}});
  } else if (method == "textDocument/didOpen") {
    const json& item = required(params, "textDocument");
    const std::string uri = required(item, "uri").get<std::string>();
    const int64_t version = item.contains("version") ? item["version"].get<int64_t>() : 0;
    documents_[uri] = std::make_unique<Document>(uri, required(item, "text").get<std::string>(), version);
    pending_.try_emplace(uri, now);
  } else if (method == "textDocument/didChange") {
    Document& document = document_of(params);
    const json& changes = required(params, "contentChanges");
    if (!changes.is_array() || changes.empty()) return;
    // Full synchronisation: the last change holds the whole text.
    const json& item = required(params, "textDocument");
    const int64_t version = item.contains("version") && item["version"].is_number_integer()
                                ? item["version"].get<int64_t>()
                                : document.version() + 1;
    document.replace(required(changes.back(), "text").get<std::string>(), version);
    pending_.try_emplace(document.uri(), now);
  } else if (method == "textDocument/didClose") {
    const std::string uri = required(required(params, "textDocument"), "uri").get<std::string>();
    if (documents_.erase(uri) == 0) return;
    pending_.erase(uri);
    sink_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
  }
  // "$/cancelRequest", "$/setTrace" and the rest need nothing.
}

Document& Server::document_of(const json& params) {
  const json& uri = required(required(params, "textDocument"), "uri");
  if (!uri.is_string()) throw LspError(error_code::invalid_params, "uri is not a string");
  const auto found = documents_.find(uri.get<std::string>());
  if (found == documents_.end())
    throw LspError(error_code::invalid_params, "document not open: " + uri.get<std::string>());
  return *found->second;
}

std::optional<Server::Clock::time_point> Server::next_publication() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, first_change] : pending_)
    if (!next || first_change + publish_bound < *next) next = first_change + publish_bound;
  return next;
}

void Server::publish_due(Clock::time_point now) { publish_changed_by(now - publish_bound); }

void Server::publish_pending() { publish_changed_by(Clock::time_point::max()); }

void Server::publish_changed_by(Clock::time_point limit) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second > limit) {
      ++it;
      continue;
    }
    const auto found = documents_.find(it->first);
    it = pending_.erase(it);
    if (found != documents_.end()) publish(*found->second);
  }
}

void Server::publish(Document& document) {
  sink_({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", published_diagnostics(document, *definitions_)}});
}

}  // namespace korvlsp
