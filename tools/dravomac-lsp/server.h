// The language server for macro sources: reads requests and notifications
// (each one message's JSON text), answers through a sink, keeps the open
// documents and publishes the compiler's diagnostics for each once the
// client pauses after opening or changing it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "definitions.h"
#include "document.h"
#include "protocol.h"
#include "workspace_symbols.h"

namespace korvlsp {

class Server {
 public:
  using Clock = std::chrono::steady_clock;
  // Takes each message for the client as its JSON text.
  using Sink = std::function<void(const std::string&)>;

  // The longest a change waits for its diagnostics while further messages
  // keep coming: changes that arrive together are compiled once, for the
  // last text, but a long burst of typing still sees its diagnostics.
  static constexpr std::chrono::milliseconds publish_bound{150};

  // search: where the definition file is looked for unless the client
  // names one.
  explicit Server(Sink sink, DefinitionSearch search = DefinitionSearch::of_process());
  ~Server();

  // One message's content; malformed text is answered with a ParseError.
  void receive(const std::string& body, Clock::time_point now = Clock::now());
  // Messages that arrived together, handled in order, except that a request
  // cancelled by a later "$/cancelRequest" among them is answered with
  // RequestCancelled, and a whole-document request followed by a change of
  // its document with ContentModified, without doing their work.
  void receive_all(const std::vector<std::string>& bodies, Clock::time_point now = Clock::now());
  // A message over the size limit, skipped unread: answered with an error.
  void refuse_message(std::size_t length);

  // When the oldest unpublished change reaches the bound, if any waits.
  std::optional<Clock::time_point> next_publication() const;
  // Publishes the documents whose first unpublished change is at least the
  // bound older than now.
  void publish_due(Clock::time_point now);
  // Publishes every document changed since its last diagnostics: the client
  // has nothing more to say for now.
  void publish_pending();

  // How long a document's text stays unchanged before the server, having
  // nothing else to do, compiles it with the index the features need: a
  // request after a pause in typing then finds it ready, while a burst of
  // changes is not slowed by it.
  static constexpr std::chrono::milliseconds index_delay{40};
  // When the next such compilation is due, if any waits.
  std::optional<Clock::time_point> next_indexing() const;
  // Compiles with the index one document whose text has stayed unchanged
  // for index_delay by now.
  void index_due(Clock::time_point now);

  bool exited() const { return exited_; }
  // 0 after shutdown, 1 for an exit without it.
  int exit_status() const { return shut_down_ ? 0 : 1; }

 private:
  void dispatch(const nlohmann::json& message, Clock::time_point now);
  Answer answer_request(const std::string& method, const nlohmann::json& params);
  void take_notification(const std::string& method, const nlohmann::json& params,
                         Clock::time_point now);
  nlohmann::json initialize(const nlohmann::json& params);
  Document& document_of(const nlohmann::json& params);
  void publish(Document& document);
  void change_document(const nlohmann::json& params, Clock::time_point now);
  // After a text of the document came: its diagnostics are due, and the
  // user learns once that a document is too large for the other features.
  void note_new_text(Document& document, Clock::time_point now);
  void notify(const std::string& method, const nlohmann::json& params);
  void send(const nlohmann::json& message);
  // Publishes the documents whose first unpublished change came by limit.
  void publish_changed_by(Clock::time_point limit);

  Sink sink_;
  DefinitionSearch search_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  std::unique_ptr<Definitions> definitions_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  // The documents changed since their last diagnostics, with the time of
  // the first of those changes.
  std::map<std::string, Clock::time_point> pending_;
  // The documents not yet compiled with the index, with the time of their
  // last change.
  std::map<std::string, Clock::time_point> unindexed_;
  // The documents over the size limit whose user was told so.
  std::set<std::string> told_oversized_;
  Workspace workspace_;
};

}  // namespace korvlsp
