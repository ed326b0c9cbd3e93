#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korv {

int open_regular_file(const std::string& path, std::int64_t& size, RegularFileRefusal& refusal) {
  size = 0;
  refusal = RegularFileRefusal{};
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A socket cannot be opened at all; its kind still tells the user why.
    refusal.code = errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) refusal.mode = st.st_mode;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    refusal.code = errno;
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    // No system call failed: the number is the nearest the system has.
    refusal = RegularFileRefusal{S_ISDIR(st.st_mode) ? EISDIR : EINVAL, st.st_mode};
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  size = static_cast<std::int64_t>(st.st_size);
  return fd;
}

}  // namespace korv
