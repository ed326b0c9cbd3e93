#include "stdio_transport.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "input_wait.h"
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

// How long the input may be waited for before the next diagnostics or the next
// compilation with the index are due (-1: no limit).
int wait_milliseconds(const Server& server) {
  auto next = server.next_publication();
  const auto indexing = server.next_indexing();
  if (!next || (indexing && *indexing < *next)) next = indexing;
  if (!next) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Server::Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// The most bytes of messages taken together before they are handled.
constexpr std::size_t max_batch_bytes = std::size_t{16} * 1024 * 1024;

// Reads what is waiting into the reader: the count of bytes, 0 at the end of
// input, -1 on failure.
int read_input(int fd, MessageReader& reader) {
  static char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return -1;
    reader.append(buffer, static_cast<std::size_t>(n));
    return static_cast<int>(n);
  }
}

// Cuts the complete messages from the reader into the batch; a frame that
// cannot be read is said on standard error (the editor's log), a message
// over the limit is refused. Returns the bytes taken.
std::size_t take_messages(MessageReader& reader, Server& server, std::vector<std::string>& batch) {
  std::size_t taken = 0;
  std::string body;
  for (MessageReader::Status status; (status = reader.next(body)) != MessageReader::Status::need_more;) {
    if (status == MessageReader::Status::bad_header) {
      std::fputs("dravomac-lsp: Eingabe ohne gültigen Nachrichtenkopf übersprungen\n", stderr);
    } else if (status == MessageReader::Status::too_large) {
      server.refuse_message(reader.skipped_length());
    } else {
      taken += body.size();
      batch.push_back(std::move(body));
    }
  }
  return taken;
}

// The input ended: cleanly between messages, or in the middle of one, which
// no header can follow any more.
int end_of_input(const MessageReader& reader) {
  if (reader.between_messages()) return 0;
  std::fputs("dravomac-lsp: die Eingabe endet mitten in einer Nachricht\n", stderr);
  return 1;
}

}  // namespace

int serve(int in_fd, int out_fd) {
  bool output_open = true;
  Server server([&](const std::string& message) {
    if (output_open) output_open = write_all(out_fd, frame_message(message));
  });
  MessageReader reader;
  bool input_ended = false;
  for (;;) {
    // Every message that is waiting is taken together (while more input is
    // ready, up to a bound), so that a cancel or a change behind a request
    // reaches it before its work is done.
    std::vector<std::string> batch;
    std::size_t batch_bytes = 0;
    for (;;) {
      batch_bytes += take_messages(reader, server, batch);
      if (input_ended || batch_bytes >= max_batch_bytes || korv::wait_for_input(in_fd, 0) != 1) break;
      const int got = read_input(in_fd, reader);
      if (got < 0) return 1;
      input_ended = got == 0;
    }
    if (!batch.empty()) {
      server.receive_all(batch, Server::Clock::now());
      if (server.exited()) return server.exit_status();
      // However long a burst goes on, no change waits past the bound.
      server.publish_due(Server::Clock::now());
      if (!output_open) return 1;
      continue;
    }
    if (!output_open) return 1;
    if (input_ended) return end_of_input(reader);
    // The client has said all it has for now: the last text of every changed
    // document is compiled. A message that came only in part is still being
    // written, so it is waited for, up to the bound.
    if (reader.empty())
      server.publish_pending();
    else
      server.publish_due(Server::Clock::now());
    if (!output_open) return 1;
    const int ready = korv::wait_for_input(in_fd, wait_milliseconds(server));
    if (ready < 0) return 1;
    if (ready == 0) {
      server.publish_due(Server::Clock::now());
      if (!output_open) return 1;
      server.index_due(Server::Clock::now());
      continue;
    }
    const int got = read_input(in_fd, reader);
    if (got < 0) return 1;
    input_ended = got == 0;
  }
}

}  // namespace korvlsp
