// A language client for the tests: starts the real dravomac-lsp over pipes,
// sends messages and reads the server's, with a time limit on every wait so
// that a server that hangs fails the test instead of stopping it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace korvlsp::test {

using nlohmann::json;

class LspClient {
 public:
  // Starts the program with these extra environment entries ("NAME=value").
  explicit LspClient(const std::vector<std::string>& environment = {});
  ~LspClient();
  LspClient(const LspClient&) = delete;
  LspClient& operator=(const LspClient&) = delete;

  void send_raw(const std::string& bytes);
  void send(const json& message);
  // Sends a request and returns the answer to it (messages before it, such
  // as published diagnostics, are kept for next_notification).
  json request(const std::string& method, const json& params);
  void notify(const std::string& method, const json& params);
  // The next message from the server, or nullopt after the time limit or at
  // the end of its output.
  std::optional<json> next_message(std::chrono::milliseconds limit = std::chrono::seconds(20));
  // The next notification of that method (others are dropped).
  std::optional<json> next_notification(const std::string& method,
                                        std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Closes the server's input and waits for its exit status.
  int close_and_wait();
  // Waits for the exit status without closing the input; -1 after the limit.
  int wait(std::chrono::milliseconds limit = std::chrono::seconds(20));

  // initialize with these initializationOptions, then initialized.
  json initialize(const json& options = json::object());

 private:
  std::optional<json> read_message(std::chrono::milliseconds limit);

  pid_t pid_ = -1;
  int to_server_ = -1;
  int from_server_ = -1;
  std::string buffer_;
  std::vector<json> kept_;
  int next_id_ = 1;
  int status_ = -1;
};

// The path of the program under test.
std::string server_path();

}  // namespace korvlsp::test
