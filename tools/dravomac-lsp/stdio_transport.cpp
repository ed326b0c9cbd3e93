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

// poll's answer for the input: 1 when bytes (or its end) are waiting, 0 when
// none came within the time, -1 on failure.
int poll_input(int fd, int milliseconds) {
  for (;;) {
    pollfd input{fd, POLLIN, 0};
    const int ready = ::poll(&input, 1, milliseconds);
    if (ready >= 0 || errno != EINTR) return ready < 0 ? -1 : ready;
  }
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
      server.receive(body, Server::Clock::now());
      if (server.exited()) return server.exit_status();
      // However long a burst goes on, no change waits past the bound.
      server.publish_due(Server::Clock::now());
    }
    if (!output_open) return 1;

    int ready = poll_input(in_fd, 0);
    if (ready == 0) {
      // The client has said all it has for now: the last text of every
      // changed document is compiled. A message that came only in part is
      // still being written, so it is waited for, up to the bound.
      if (reader.empty())
        server.publish_pending();
      else
        server.publish_due(Server::Clock::now());
      if (!output_open) return 1;
      ready = poll_input(in_fd, wait_milliseconds(server));
    }
    if (ready < 0) return 1;
    if (ready == 0) {
      server.publish_due(Server::Clock::now());
      continue;
    }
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
