#include "text_output.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace korvzeit {
namespace {

// A pseudo-terminal whose end the output writes to, raw so that the bytes
// read at the other end are the bytes written.
class Terminal {
 public:
  Terminal() {
    termios raw{};
    cfmakeraw(&raw);
    opened_ = ::openpty(&master_, &slave_, nullptr, &raw, nullptr) == 0;
    if (opened_) stream_ = ::fdopen(slave_, "w");
  }
  ~Terminal() {
    if (stream_) std::fclose(stream_);
    if (opened_) ::close(master_);
  }
  bool ready() const { return stream_ != nullptr; }
  std::FILE* stream() const { return stream_; }
  // Everything written so far: a terminal hands it over in pieces (one
  // read may end after the first write), so read until nothing more comes.
  std::string Read() const {
    std::string text;
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, 200) > 0) {
      char piece[4096];
      const ssize_t got = ::read(master_, piece, sizeof piece);
      if (got <= 0) break;
      text.append(piece, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int master_ = -1, slave_ = -1;
  bool opened_ = false;
  std::FILE* stream_ = nullptr;
};

// An export's rows (CRLF) and a report's lines on a terminal: the controls
// of a file name become escapes, the line ends stay; the same rows into a
// pipe keep every byte.
TEST(TextOutputOnATerminal, ShowsControlsAsEscapesAndKeepsLineEnds) {
  Terminal terminal;
  ASSERT_TRUE(terminal.ready());
  {
    TextOutput output(terminal.stream());
    output.Write("file,seconds\r\n");
    output.Write("n\x1b]0;X\x07.kvz,60\r\n");
    output.Write("last");
    output.Write(" row\n");
    output.Line("Arbeitszeiten an n\x1b" "c.kvz");
    ASSERT_TRUE(output.Finish(stderr));
  }
  EXPECT_EQ(terminal.Read(), "file,seconds\r\nn\\x1b]0;X\\x07.kvz,60\r\nlast row\nArbeitszeiten an n\\x1bc.kvz\n");

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::FILE* pipe = ::fdopen(pipeEnds[1], "w");
  {
    TextOutput output(pipe);
    output.Write("n\x1b]0;X\x07.kvz,60\r\n");
    ASSERT_TRUE(output.Finish(stderr));
  }
  std::fclose(pipe);
  std::string piped(64, '\0');
  piped.resize(static_cast<std::size_t>(::read(pipeEnds[0], piped.data(), piped.size())));
  ::close(pipeEnds[0]);
  EXPECT_EQ(piped, "n\x1b]0;X\x07.kvz,60\r\n");
}

}  // namespace
}  // namespace korvzeit
