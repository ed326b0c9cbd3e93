#include "text_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "error_reason.h"
#include "terminal_text.h"

namespace korvzeit {

long long RegularFileSize(std::FILE* out) {
  struct stat st {};
  if (::fstat(::fileno(out), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

void CutBack(std::FILE* out, long long size) {
  if (size < 0) return;
  std::fflush(out);
  if (::ftruncate(::fileno(out), static_cast<off_t>(size)) == 0) std::fseek(out, 0, SEEK_END);
}

TextOutput::TextOutput(std::FILE* out)
    : out_(out), fileSizeAtStart_(RegularFileSize(out)), terminal_(::isatty(::fileno(out)) == 1) {
  pending_.reserve(kBlock + 512);
}

void TextOutput::AppendForTerminal(std::string_view text) { pending_ += korv::terminal_text(text); }

void TextOutput::WriteForTerminal(std::string_view text) {
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    std::string_view lineEnd = newline == std::string_view::npos ? "" : "\n";
    if (!lineEnd.empty() && line.ends_with('\r')) {
      line.remove_suffix(1);
      lineEnd = "\r\n";
    }
    AppendForTerminal(line);
    pending_ += lineEnd;
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  }
}

void TextOutput::WithdrawFromFile() {
  if (fileSizeAtStart_ < 0) return;
  pending_.clear();
  CutBack(out_, fileSizeAtStart_);
}

void TextOutput::WritePending() {
  if (pending_.empty()) return;
  std::fwrite(pending_.data(), 1, pending_.size(), out_);
  pending_.clear();
}

bool TextOutput::Finish(std::FILE* err) {
  WritePending();
  if (std::fflush(out_) == 0 && !std::ferror(out_)) return true;
  const int code = errno;
  PrintMessage(err, "Fehler beim Schreiben der Ausgabe [" + std::to_string(code) + "]\n" + ErrorReason(code));
  return false;
}

void PrintMessage(std::FILE* err, const std::string& text) {
  std::string shown;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    shown += "KorvZeit: " + korv::terminal_text(std::string_view(text).substr(start, end - start)) + "\n";
    start = end + 1;
  }
  std::fputs(shown.c_str(), err);
}

}  // namespace korvzeit
