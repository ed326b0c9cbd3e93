// Windows side of positioned_io.h. A synchronous handle moves its position
// with every transfer, even one given an offset, so the position is kept
// and put back around it.
#include "positioned_io.h"

#include <io.h>
#include <stdio.h>

#include <cerrno>
#include <climits>

namespace korv {

namespace {

template <typename Transfer>
std::int64_t at_offset(int fd, std::int64_t offset, Transfer transfer) {
  const std::int64_t saved = _lseeki64(fd, 0, SEEK_CUR);
  if (saved < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  const std::int64_t done = transfer();
  const int code = errno;
  (void)_lseeki64(fd, saved, SEEK_SET);
  errno = code;
  return done;
}

unsigned chunk(std::size_t size) { return size < INT_MAX ? static_cast<unsigned>(size) : INT_MAX; }

}  // namespace

std::int64_t read_at(int fd, void* into, std::size_t size, std::int64_t offset) {
  return at_offset(fd, offset, [&] { return std::int64_t{_read(fd, into, chunk(size))}; });
}

std::int64_t write_at(int fd, const void* from, std::size_t size, std::int64_t offset) {
  return at_offset(fd, offset, [&] { return std::int64_t{_write(fd, from, chunk(size))}; });
}

}  // namespace korv
