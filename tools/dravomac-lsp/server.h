// The language server for macro sources: reads requests and notifications
// (each one message's JSON text), answers through a sink, keeps the open
// documents and publishes the compiler's diagnostics for each shortly after
// it was opened or changed.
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

namespace korvlsp {

class Server {
 public:
  using Clock = std::chrono::steady_clock;
  using Sink = std::function<void(const nlohmann::json&)>;

  // The pause after a change before its diagnostics are published, so that
  // typing compiles once per pause, not once per key.
  static constexpr std::chrono::milliseconds publish_delay{100};

  // search: where the definition file is looked for unless the client
  // names one.
  explicit Server(Sink sink, DefinitionSearch search = DefinitionSearch::of_process());
  ~Server();

  // One message's content; malformed text is answered with a ParseError.
  void receive(const std::string& body, Clock::time_point now = Clock::now());

  // When the next diagnostics are due, if any are waiting.
  std::optional<Clock::time_point> next_publication() const;
  // Publishes those due by now.
  void publish_due(Clock::time_point now);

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

  Sink sink_;
  DefinitionSearch search_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  std::unique_ptr<Definitions> definitions_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  std::map<std::string, Clock::time_point> pending_;
};

}  // namespace korvlsp
