#include "lsp_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "message_framing.h"

extern char** environ;

namespace korvlsp::test {

std::string server_path() { return DRAVOMAC_LSP_PATH; }

LspClient::LspClient(const std::vector<std::string>& environment) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("KORV2D_BEF=", 0) != 0) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = server_path();
  char* argv[] = {path.data(), nullptr};
  if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
    throw std::runtime_error("cannot start " + path);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  to_server_ = in[1];
  from_server_ = out[0];
  ::signal(SIGPIPE, SIG_IGN);
}

LspClient::~LspClient() {
  if (to_server_ >= 0) ::close(to_server_);
  if (pid_ > 0 && status_ < 0) {
    if (wait(std::chrono::seconds(5)) < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  if (from_server_ >= 0) ::close(from_server_);
}

void LspClient::send_raw(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(to_server_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void LspClient::send(const json& message) { send_raw(frame_message(message.dump())); }

void LspClient::notify(const std::string& method, const json& params) {
  send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

json LspClient::request(const std::string& method, const json& params) {
  const int id = next_id_++;
  send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
  for (;;) {
    std::optional<json> message = read_message(std::chrono::seconds(20));
    if (!message) return json{{"no answer to", method}};
    if (message->contains("id") && (*message)["id"] == id && !message->contains("method")) return *message;
    kept_.push_back(*message);
  }
}

std::optional<json> LspClient::next_message(std::chrono::milliseconds limit) {
  if (!kept_.empty()) {
    json first = kept_.front();
    kept_.erase(kept_.begin());
    return first;
  }
  return read_message(limit);
}

std::optional<json> LspClient::read_message(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MessageReader cut;
    cut.append(buffer_.data(), buffer_.size());
    std::string body;
    if (cut.next(body) == MessageReader::Status::message) {
      buffer_.erase(0, frame_message(body).size());
      return json::parse(body);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{from_server_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(from_server_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<json> LspClient::next_notification(const std::string& method,
                                                 std::chrono::milliseconds limit) {
  for (;;) {
    std::optional<json> message = next_message(limit);
    if (!message) return std::nullopt;
    if (message->value("method", "") == method) return message;
  }
}

int LspClient::close_and_wait() {
  if (to_server_ >= 0) ::close(to_server_);
  to_server_ = -1;
  return wait();
}

int LspClient::wait(std::chrono::milliseconds limit) {
  if (status_ >= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

json LspClient::initialize(const json& options) {
  json answer = request("initialize", {{"processId", nullptr},
                                       {"rootUri", nullptr},
                                       {"capabilities", json::object()},
                                       {"initializationOptions", options}});
  notify("initialized", json::object());
  return answer;
}

}  // namespace korvlsp::test
