#include "text_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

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

void replace_text_file(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw file_error(path, "cannot create " + temporary);
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      throw file_error(path, "cannot write " + temporary);
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::runtime_error error = file_error(path, "cannot rename " + temporary + " to it");
    std::remove(temporary.c_str());
    throw error;
  }
}

}  // namespace dravo::editors
