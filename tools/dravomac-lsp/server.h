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
#include <string>

#include "definitions.h"
#include "document.h"
#include "workspace_symbols.h"

namespace korvlsp {

class Server {
 public:
  using Clock = std::chrono::steady_clock;
  using Sink = std::function<void(const nlohmann::json&)>;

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

  // When the oldest unpublished change reaches the bound, if any waits.
  std::optional<Clock::time_point> next_publication() const;
  // Publishes the documents whose first unpublished change is at least the
  // bound older than now.
  void publish_due(Clock::time_point now);
  // Publishes every document changed since its last diagnostics: the client
  // has nothing more to say for now.
  void publish_pending();

  bool exited() const { return exited_; }
  // 0 after shutdown, 1 for an exit without it.
  int exit_status() const { return shut_down_ ? 0 : 1; }

 private:
  void dispatch(const nlohmann::json& message, Clock::time_point now);
  nlohmann::json answer_request(const std::string& method, const nlohmann::json& params);
  void take_notification(const std::string& method, const nlohmann::json& params,
                         Clock::time_point now);
  nlohmann::json initialize(const nlohmann::json& params);
  Document& document_of(const nlohmann::json& params);
  void publish(Document& document);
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
  Workspace workspace_;
};

}  // namespace korvlsp
