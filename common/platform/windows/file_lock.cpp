// Windows side of file_lock.h: a lock of every byte the file can have.
#include "file_lock.h"

#include <io.h>
#include <windows.h>

namespace korv {

FileLockResult try_lock_file(int fd, bool exclusive) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return FileLockResult::unavailable;
  OVERLAPPED whole{};
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &whole)) return FileLockResult::locked;
  return GetLastError() == ERROR_LOCK_VIOLATION ? FileLockResult::held_elsewhere : FileLockResult::unavailable;
}

}  // namespace korv
