#include "stdio_transport.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "message_framing.h"
#include "server.h"

namespace korvlsp {

namespace {

// Writes all of text; false when the client has gone.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// How long poll may wait before the next diagnostics are due (-1: no limit).
int wait_milliseconds(const Server& server) {
  const auto next = server.next_publication();
  if (!next) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Server::Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

int serve(int in_fd, int out_fd) {
  bool output_open = true;
  Server server([&](const nlohmann::json& message) {
    if (output_open) output_open = write_all(out_fd, frame_message(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
  });
  MessageReader reader;
  char buffer[65536];
  for (;;) {
    std::string body;
    MessageReader::Status status;
    while ((status = reader.next(body)) != MessageReader::Status::need_more) {
      if (status == MessageReader::Status::bad_header) continue;
      server.receive(body);
      if (server.exited()) return server.exit_status();
    }
    server.publish_due(Server::Clock::now());
    if (!output_open) return 1;

    pollfd input{in_fd, POLLIN, 0};
    const int ready = ::poll(&input, 1, wait_milliseconds(server));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (ready == 0) continue;
    const ssize_t n = ::read(in_fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return 1;
    }
    if (n == 0) return 0;
    reader.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace korvlsp
