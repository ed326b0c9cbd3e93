#include "input_wait.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>

namespace korv {

namespace {

// 1 when a read of handle would not wait, 0 when it would, -1 when that
// cannot be told.
int ready_now(HANDLE handle) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      return 1;  // a file never makes a read wait
    case FILE_TYPE_CHAR:
      return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0 ? 1 : 0;
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      if (PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr)) return waiting > 0 ? 1 : 0;
      // The writer has gone: the read reports the end at once.
      return GetLastError() == ERROR_BROKEN_PIPE ? 1 : -1;
    }
    default:
      return -1;
  }
}

// Copies everything from source into sink until source ends, then closes
// both, which the reader of sink's pipe sees as the end.
void relay(HANDLE source, HANDLE sink) {
  static char buffer[65536];
  for (DWORD got = 0; ReadFile(source, buffer, sizeof buffer, &got, nullptr) && got > 0;) {
    for (DWORD done = 0, put = 0; done < got; done += put) {
      if (!WriteFile(sink, buffer + done, got - done, &put, nullptr)) got = done = 0;
    }
  }
  CloseHandle(sink);
  CloseHandle(source);
}

// A pipe that cannot be looked into (Wine's stand-in for a pipe of the host
// system) is put behind one of our own: fd then reads that pipe, which a
// thread fills from the old one. Returns fd's handle afterwards.
HANDLE relayed(int fd, HANDLE handle) {
  HANDLE source = nullptr;
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &source, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return handle;
  if (!CreatePipe(&read_end, &write_end, nullptr, 1 << 16)) {
    CloseHandle(source);
    return handle;
  }
  const int pipe_fd = _open_osfhandle(reinterpret_cast<intptr_t>(read_end), _O_RDONLY | _O_BINARY);
  if (pipe_fd < 0 || _dup2(pipe_fd, fd) != 0) {
    if (pipe_fd >= 0) _close(pipe_fd); else CloseHandle(read_end);
    CloseHandle(write_end);
    CloseHandle(source);
    return handle;
  }
  _close(pipe_fd);
  std::thread(relay, source, write_end).detach();
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

// Pipes cannot be waited on for input, so they are looked at in short steps.
int wait_for_input(int fd, int milliseconds) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return -1;
  static std::set<int> relayed_fds;
  if (GetFileType(handle) == FILE_TYPE_PIPE && ready_now(handle) < 0 && relayed_fds.insert(fd).second)
    handle = relayed(fd, handle);
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const int ready = ready_now(handle);
    if (ready != 0) return ready;
    const ULONGLONG waited = GetTickCount64() - start;
    if (milliseconds >= 0 && waited >= static_cast<ULONGLONG>(milliseconds)) return 0;
    Sleep(milliseconds < 0 ? 2 : static_cast<DWORD>(std::min<ULONGLONG>(2, milliseconds - waited)));
  }
}

}  // namespace korv
