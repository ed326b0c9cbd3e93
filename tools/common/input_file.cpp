#include "input_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "regular_file.h"
#include "same_file.h"

namespace korvtools {

int open_input_file(const std::string& path, std::string& error) {
  std::int64_t size = 0;
  korv::RegularFileRefusal refusal;
  const int fd = korv::open_regular_file(path, size, refusal);
  if (fd >= 0) return fd;
  // A file that opened but is no regular file has no words of the system's
  // own (EINVAL); a directory and a file that did not open have them.
  if (refusal.kind != korv::FileKind::none && refusal.code == EINVAL) {
    error = "not a regular file";
  } else {
    error = std::strerror(refusal.code);
  }
  return -1;
}

std::optional<std::string> read_input_file(const std::string& path, std::size_t max_bytes,
                                           std::string& error) {
  const int fd = open_input_file(path, error);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
      error = "larger than " + std::to_string(max_bytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool is_same_file(const std::string& input, const std::string& output) {
  return korv::is_same_file(input, output);
}

}  // namespace korvtools
