// poll() for the one use the programs make of it: waiting, with a time
// limit, until a pipe or file that is read holds bytes or has ended.
#pragma once

#include <windows.h>

#include <algorithm>

#include "posix_on_windows.h"

#define POLLIN 0x0001
#define POLLHUP 0x0010

struct pollfd {
  int fd;
  short events;
  short revents;
};

namespace korv_posix {

// 1 when a read of fd would not wait (bytes there, the writer gone, or no
// pipe at all), else 0.
inline int input_ready(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return 1;
  if (GetFileType(handle) != FILE_TYPE_PIPE) return 1;
  DWORD waiting = 0;
  if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr)) return 1;
  return waiting > 0 ? 1 : 0;
}

}  // namespace korv_posix

// Only the first descriptor is watched, for input; milliseconds < 0 waits
// without limit.
inline int poll(pollfd* fds, unsigned long count, int milliseconds) {
  if (count == 0) return 0;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (korv_posix::input_ready(fds[0].fd)) {
      fds[0].revents = POLLIN;
      return 1;
    }
    const ULONGLONG waited = GetTickCount64() - start;
    if (milliseconds >= 0 && waited >= static_cast<ULONGLONG>(milliseconds)) {
      fds[0].revents = 0;
      return 0;
    }
    Sleep(milliseconds < 0 ? 2 : static_cast<DWORD>(std::min<ULONGLONG>(2, milliseconds - waited)));
  }
}
