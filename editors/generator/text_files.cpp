#include "text_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "replace_file.h"

namespace dravo::editors {

namespace {

std::runtime_error file_error(const std::string& path, const std::string& what) {
  return std::runtime_error(path + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

std::string read_text_file(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw file_error(path, "cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw file_error(path, "cannot read");
  return text.str();
}

// Through the shared replacement, which also replaces an existing file on
// Windows, where a plain rename onto it fails.
void replace_text_file(const std::string& path, const std::string& text) {
  korv::ReplacementFile out;
  korv::FileError error;
  if (!out.open(path, error) || std::fwrite(text.data(), 1, text.size(), out.stream()) != text.size() ||
      !out.commit(error)) {
    if (error.code == 0) error = {"Schreiben", path, errno};
    throw std::runtime_error(path + ": " + error.describe());
  }
}

}  // namespace dravo::editors
