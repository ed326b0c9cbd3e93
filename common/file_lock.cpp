// POSIX side of file_lock.h.
#include "file_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace korv {

FileLockResult try_lock_file(int fd, bool exclusive) {
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return FileLockResult::locked;
  return errno == EWOULDBLOCK ? FileLockResult::held_elsewhere : FileLockResult::unavailable;
}

}  // namespace korv
