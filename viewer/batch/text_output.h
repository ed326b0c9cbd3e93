// Text for standard output, gathered into blocks of about 64 KiB so that
// a long report or export costs few writes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korvzeit {

class TextOutput {
 public:
  explicit TextOutput(std::FILE* out);
  ~TextOutput() { WritePending(); }
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  // Text in whole lines or pieces of one (an export's rows); on a terminal
  // the bytes of file names and logs in it are shown safe, its line ends
  // (LF or CRLF) kept.
  void Write(std::string_view text) {
    if (terminal_) WriteForTerminal(text);
    else pending_ += text;
    if (pending_.size() >= kBlock) WritePending();
  }
  // A line of text; on a terminal the bytes of file names and logs in it
  // are shown safe (an export to a file or a pipe keeps them).
  void Line(std::string_view text) {
    if (terminal_) AppendForTerminal(text);
    else pending_ += text;
    pending_ += '\n';
    if (pending_.size() >= kBlock) WritePending();
  }
  void WritePending();

  // Writes what is held and flushes; false with a message on err when the
  // output could not take it (full disk, closed pipe).
  bool Finish(std::FILE* err);

  // Takes back what went to a regular file: the file is cut back to the
  // size it had when this output began, so that a run whose input could
  // not be read whole leaves it as it was. A terminal or a pipe keeps what
  // it was given (a reader there wants the files that could be read).
  void WithdrawFromFile();

 private:
  void AppendForTerminal(std::string_view text);
  void WriteForTerminal(std::string_view text);

  static constexpr std::size_t kBlock = 64 * 1024;
  std::FILE* out_;
  std::string pending_;
  long long fileSizeAtStart_ = -1;  // -1: not a regular file
  bool terminal_ = false;
};

// The size of the regular file out writes to; -1 for a terminal, a pipe or
// a device.
long long RegularFileSize(std::FILE* out);
// Cuts the regular file out writes to back to size (what RegularFileSize
// said before), dropping what the stream holds; nothing for size -1.
void CutBack(std::FILE* out, long long size);

// A message of the command-line modes on err: each of its lines starts
// with "KorvZeit: ", and the bytes that came from a file or an argument are
// shown safe for a terminal.
void PrintMessage(std::FILE* err, const std::string& text);

}  // namespace korvzeit
