#include "server.h"

#include <optional>
#include <string_view>

#include "content_changes.h"
#include "language_features.h"
#include "korv_version.h"
#include "message_framing.h"
#include "protocol.h"

namespace korvlsp {

namespace {

using Feature = Answer (*)(const RequestContext&);

struct DocumentRequest {
  std::string_view method;
  Feature feature;
};

template <json (*feature)(const RequestContext&)>
Answer as_value(const RequestContext& request) {
  return feature(request);
}

// The requests on one document, each answered by its feature.
constexpr DocumentRequest document_requests[] = {
    {"textDocument/documentSymbol", as_value<document_symbols>},
    {"textDocument/definition", as_value<definition>},
    {"textDocument/references", as_value<references>},
    {"textDocument/documentHighlight", as_value<document_highlights>},
    {"textDocument/foldingRange", as_value<folding_ranges>},
    {"textDocument/semanticTokens/full", semantic_tokens_text},
    {"textDocument/prepareRename", as_value<prepare_rename>},
    {"textDocument/rename", as_value<rename>},
    {"textDocument/formatting", as_value<formatting>},
    {"textDocument/hover", as_value<hover>},
    {"textDocument/completion", as_value<completion>},
    {"textDocument/codeAction", as_value<code_actions>},
    {"textDocument/signatureHelp", as_value<signature_help>},
};

json capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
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

// The requests whose work covers the whole document: a change behind them
// makes their answer worthless before it is made.
bool is_whole_document(const std::string& method) {
  return method == "textDocument/documentSymbol" || method == "textDocument/foldingRange" ||
         method == "textDocument/semanticTokens/full" || method == "textDocument/formatting";
}

std::string text_member(const json& object, const char* name) {
  return object.is_object() && object.contains(name) && object[name].is_string() ? object[name].get<std::string>()
                                                                                  : std::string();
}

std::string document_uri(const json& message) {
  if (!message.contains("params") || !message["params"].is_object()) return "";
  const json& params = message["params"];
  return params.contains("textDocument") ? text_member(params["textDocument"], "uri") : "";
}

// For each message, the error it is answered with instead of its work
// (0: none): see receive_all.
std::vector<int> settled_beforehand(const std::vector<std::optional<json>>& messages) {
  std::vector<int> code(messages.size(), 0);
  std::map<std::string, std::size_t> requests;                 // by id
  std::map<std::string, std::vector<std::size_t>> whole_work;  // by document
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (!messages[i] || !messages[i]->is_object()) continue;
    const json& m = *messages[i];
    const std::string method = text_member(m, "method");
    if (m.contains("id")) {
      requests[m["id"].dump()] = i;
      if (is_whole_document(method)) whole_work[document_uri(m)].push_back(i);
    } else if (method == "$/cancelRequest" && m.contains("params") && m["params"].is_object() &&
               m["params"].contains("id")) {
      const auto found = requests.find(m["params"]["id"].dump());
      if (found != requests.end() && code[found->second] == 0) code[found->second] = error_code::request_cancelled;
    } else if (method == "textDocument/didChange" || method == "textDocument/didOpen" ||
               method == "textDocument/didClose") {
      const auto found = whole_work.find(document_uri(m));
      if (found == whole_work.end()) continue;
      for (const std::size_t j : found->second)
        if (code[j] == 0) code[j] = error_code::content_modified;
      whole_work.erase(found);
    }
  }
  return code;
}

}  // namespace

Server::Server(Sink sink, DefinitionSearch search) : sink_(std::move(sink)), search_(std::move(search)) {}

Server::~Server() = default;

void Server::receive(const std::string& body, Clock::time_point now) { receive_all({body}, now); }

void Server::receive_all(const std::vector<std::string>& bodies, Clock::time_point now) {
  std::vector<std::optional<json>> messages(bodies.size());
  std::vector<std::string> parse_errors(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    try {
      messages[i] = json::parse(bodies[i]);
    } catch (const json::exception& e) {
      parse_errors[i] = e.what();
    }
  }
  const std::vector<int> settled = settled_beforehand(messages);
  for (std::size_t i = 0; i < messages.size() && !exited_; ++i) {
    if (!messages[i]) {
      send(error_answer(nullptr, error_code::parse_error, parse_errors[i]));
    } else if (settled[i] != 0) {
      send(error_answer((*messages[i])["id"], settled[i],
                         settled[i] == error_code::request_cancelled ? "cancelled" : "content modified"));
    } else {
      dispatch(*messages[i], now);
    }
  }
}

void Server::refuse_message(std::size_t length) {
  send(error_answer(nullptr, error_code::invalid_request,
                     "message of " + std::to_string(length) + " bytes skipped: the limit is " +
                         std::to_string(max_message_bytes) + " bytes"));
}

void Server::notify(const std::string& method, const json& params) {
  send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

void Server::send(const json& message) { sink_(message.dump(-1, ' ', false, json::error_handler_t::replace)); }

void Server::dispatch(const json& message, Clock::time_point now) {
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // An answer to a request of ours (we send none) needs nothing.
    if (message.is_object() && (message.contains("result") || message.contains("error"))) return;
    const json id = message.is_object() && message.contains("id") ? message["id"] : json(nullptr);
    send(error_answer(is_valid_id(id) ? id : json(nullptr), error_code::invalid_request,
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
    send(error_answer(nullptr, error_code::invalid_request, "request id must be a number or string"));
    return;
  }
  try {
    Answer answer = answer_request(method, params);
    if (!answer.text.empty()) {
      // The members in nlohmann-json's order, as send writes them.
      sink_("{\"id\":" + id.dump(-1, ' ', false, json::error_handler_t::replace) + ",\"jsonrpc\":\"2.0\",\"result\":" +
            answer.text + "}");
      return;
    }
    json reply = {{"jsonrpc", "2.0"}, {"id", id}};
    reply["result"] = std::move(answer.value);
    send(reply);
  } catch (const LspError& e) {
    send(error_answer(id, e.code, e.what()));
  } catch (const json::exception& e) {
    send(error_answer(id, error_code::invalid_params, e.what()));
  } catch (const std::exception& e) {
    send(error_answer(id, error_code::internal_error, e.what()));
  }
}

Answer Server::answer_request(const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) throw LspError(error_code::invalid_request, "already initialized");
    return initialize(params);
  }
  if (!initialized_) throw LspError(error_code::server_not_initialized, "not initialized");
  if (shut_down_) throw LspError(error_code::invalid_request, "shut down");
  if (method == "shutdown") {
    shut_down_ = true;
    return json(nullptr);
  }
  if (method == "workspace/symbol") {
    const json& query = required(params, "query");
    if (!query.is_string()) throw LspError(error_code::invalid_params, "query is not a string");
    return workspace_.symbols(query.get<std::string>(), *definitions_);
  }
  for (const DocumentRequest& request : document_requests) {
    if (request.method == method) {
      Document& document = document_of(params);
      if (!document.synchronised())
        throw LspError(error_code::request_failed,
                       "Das Dokument ist nicht mehr auf dem Stand des Editors; bitte neu öffnen.");
      if (document.oversized())
        throw LspError(error_code::request_failed,
                       "Das Dokument ist größer als 8 MiB: dafür gibt es nur die Fehlermeldungen.");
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
  definitions_ = std::make_unique<Definitions>(definition_places(client_choice, search_),
                                               client_choice.empty() ? &search_.environment : nullptr);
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
      send({{"jsonrpc", "2.0"},
             {"method", "window/showMessage"},
             {"params", {{"type", 2}, {"message", definitions_->user_message()}}}});
  } else if (method == "textDocument/didOpen") {
    const json& item = required(params, "textDocument");
    const std::string uri = required(item, "uri").get<std::string>();
    const int64_t version = item.contains("version") ? item["version"].get<int64_t>() : 0;
    documents_[uri] = std::make_unique<Document>(uri, required(item, "text").get<std::string>(), version);
    told_oversized_.erase(uri);
    note_new_text(*documents_[uri], now);
  } else if (method == "textDocument/didChange") {
    change_document(params, now);
  } else if (method == "textDocument/didClose") {
    const std::string uri = required(required(params, "textDocument"), "uri").get<std::string>();
    if (documents_.erase(uri) == 0) return;
    pending_.erase(uri);
    unindexed_.erase(uri);
    told_oversized_.erase(uri);
    send({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
  }
  // "$/cancelRequest", "$/setTrace" and the rest need nothing.
}

void Server::change_document(const json& params, Clock::time_point now) {
  Document& document = document_of(params);
  json changes = required(params, "contentChanges");
  if (!document.synchronised() && changes.is_array()) {
    // Only a whole text brings the document back in step.
    std::size_t whole = changes.size();
    for (std::size_t i = 0; i < changes.size(); ++i)
      if (!changes[i].is_object() || !changes[i].contains("range")) whole = i;
    if (whole == changes.size()) return;
    changes.erase(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(whole));
  }
  const json& item = required(params, "textDocument");
  const int64_t version = item.contains("version") && item["version"].is_number_integer()
                              ? item["version"].get<int64_t>()
                              : document.version() + 1;
  std::string why;
  std::optional<std::string> text = apply_content_changes(document.text(), changes, why);
  if (!text) {
    document.lose_sync();
    pending_.erase(document.uri());
    notify("textDocument/publishDiagnostics",
           {{"uri", document.uri()}, {"diagnostics", json::array()}});
    notify("window/showMessage",
           {{"type", 1},
            {"message", "dravomac-lsp: Die Änderung an " + document.uri() + " passt nicht zum Dokument. " + why +
                            " Bis das Dokument neu geöffnet ist, bleibt es ohne Auskunft."}});
    return;
  }
  document.replace(std::move(*text), version);
  note_new_text(document, now);
}

void Server::note_new_text(Document& document, Clock::time_point now) {
  pending_.try_emplace(document.uri(), now);
  unindexed_[document.uri()] = now;
  if (!document.oversized()) {
    told_oversized_.erase(document.uri());
    return;
  }
  if (!told_oversized_.insert(document.uri()).second) return;
  notify("window/showMessage",
         {{"type", 2},
          {"message", "dravomac-lsp: " + document.uri() +
                          " ist größer als 8 MiB; dafür gibt es nur die Fehlermeldungen."}});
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

std::optional<Server::Clock::time_point> Server::next_indexing() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, changed] : unindexed_)
    if (!next || changed + index_delay < *next) next = changed + index_delay;
  return next;
}

void Server::index_due(Clock::time_point now) {
  for (auto it = unindexed_.begin(); it != unindexed_.end(); ++it) {
    if (it->second + index_delay > now) continue;
    const auto found = documents_.find(it->first);
    unindexed_.erase(it);
    if (found == documents_.end() || !definitions_) return;
    Document& document = *found->second;
    if (document.synchronised() && !document.oversized()) document.compiled(*definitions_);
    return;
  }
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
  send({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", published_diagnostics(document, *definitions_)}});
}

}  // namespace korvlsp
