#include "text_output.h"

#include <cerrno>

namespace korvzeit {

void TextOutput::WritePending() {
  if (pending_.empty()) return;
  std::fwrite(pending_.data(), 1, pending_.size(), out_);
  pending_.clear();
}

bool TextOutput::Finish(std::FILE* err) {
  WritePending();
  if (std::fflush(out_) == 0 && !std::ferror(out_)) return true;
  std::fprintf(err, "Fehler beim Schreiben der Ausgabe [%d]\n", errno);
  return false;
}

}  // namespace korvzeit
