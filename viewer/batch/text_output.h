// Text for standard output, gathered into blocks of about 64 KiB so that
// a long report or export costs few writes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korvzeit {

class TextOutput {
 public:
  explicit TextOutput(std::FILE* out) : out_(out) { pending_.reserve(kBlock + 512); }
  ~TextOutput() { WritePending(); }
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  void Write(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= kBlock) WritePending();
  }
  void Line(std::string_view text) {
    pending_ += text;
    pending_ += '\n';
    if (pending_.size() >= kBlock) WritePending();
  }
  void WritePending();

  // Writes what is held and flushes; false with a message on err when the
  // output could not take it (full disk, closed pipe).
  bool Finish(std::FILE* err);

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  std::FILE* out_;
  std::string pending_;
};

}  // namespace korvzeit
