// POSIX side of regular_file.h. (Windows: platform/windows/regular_file.cpp.)
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korv {

namespace {

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::none;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISFIFO(mode)) return FileKind::fifo;
  if (S_ISSOCK(mode)) return FileKind::socket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
  return FileKind::other;
}

}  // namespace

int open_regular_file(const std::string& path, int flags, int create_mode, RegularFileRefusal& refusal) {
  refusal = RegularFileRefusal{};
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, create_mode);
  if (fd < 0) {
    // A socket cannot be opened at all; its kind still tells the user why.
    refusal.code = errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) refusal.kind = kind_of(st.st_mode);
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
    refusal = RegularFileRefusal{S_ISDIR(st.st_mode) ? EISDIR : EINVAL, kind_of(st.st_mode)};
    ::close(fd);
    return -1;
  }
  const int blocking = ::fcntl(fd, F_GETFL);
  if (blocking >= 0) (void)::fcntl(fd, F_SETFL, blocking & ~O_NONBLOCK);
  return fd;
}

int open_regular_file(const std::string& path, std::int64_t& size, RegularFileRefusal& refusal) {
  size = 0;
  const int fd = open_regular_file(path, O_RDONLY, 0, refusal);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0) size = static_cast<std::int64_t>(st.st_size);
  return fd;
}

}  // namespace korv
