// POSIX side of positioned_io.h.
#include "positioned_io.h"

#include <unistd.h>

namespace korv {

std::int64_t read_at(int fd, void* into, std::size_t size, std::int64_t offset) {
  return ::pread(fd, into, size, offset);
}

std::int64_t write_at(int fd, const void* from, std::size_t size, std::int64_t offset) {
  return ::pwrite(fd, from, size, offset);
}

}  // namespace korv
