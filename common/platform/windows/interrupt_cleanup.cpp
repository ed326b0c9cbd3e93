// The Windows side of interrupt_cleanup.h: Ctrl-C, Ctrl-Break and
// the closing of the console reach a program through its console control
// handler (on a thread of its own), which removes the temporary and lets
// the default handling end the program.
#include "interrupt_cleanup.h"

#include <windows.h>

#include "windows_error.h"

namespace korv {

namespace {

// Made before the handler is installed, so that it only reads it.
wchar_t temporary_path[32768];

BOOL WINAPI remove_and_end(DWORD) {
  DeleteFileW(temporary_path);
  return FALSE;
}

}  // namespace

TemporaryRemovedOnInterrupt::TemporaryRemovedOnInterrupt(const std::string& path) {
  const std::wstring wide = windows::wide_name(path);
  if (wide.empty() || wide.size() >= sizeof temporary_path / sizeof temporary_path[0]) return;
  wide.copy(temporary_path, wide.size());
  temporary_path[wide.size()] = L'\0';
  installed_ = SetConsoleCtrlHandler(remove_and_end, TRUE) != 0;
}

TemporaryRemovedOnInterrupt::~TemporaryRemovedOnInterrupt() {
  if (installed_) SetConsoleCtrlHandler(remove_and_end, FALSE);
}

}  // namespace korv
