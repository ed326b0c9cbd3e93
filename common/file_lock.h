// An advisory lock of a whole open file, released when the descriptor is
// closed. (POSIX side: file_lock.cpp, flock; Windows:
// platform/windows/file_lock.cpp, LockFileEx.)
#pragma once

namespace korv {

enum class FileLockResult { locked, held_elsewhere, unavailable };

// Takes the lock without waiting: held_elsewhere when another holds it the
// other way, unavailable when the file system offers no locks.
FileLockResult try_lock_file(int fd, bool exclusive);

}  // namespace korv
