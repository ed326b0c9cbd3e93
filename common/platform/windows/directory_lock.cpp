// The Windows side of driver/directory_lock.h. A folder cannot be locked
// like a file there, so the runs in one folder take turns on a mutex named
// after the folder's full path (in upper case: Windows names are caseless).
// The system releases it when a run ends in any way.
#include "driver/directory_lock.h"

#include <windows.h>

#include <cwctype>
#include <functional>
#include <string>

namespace dravo {

namespace {

HANDLE held_mutex = nullptr;

std::wstring mutex_name_of_current_folder() {
  wchar_t folder[32768];
  const DWORD length = GetCurrentDirectoryW(32768, folder);
  if (length == 0 || length >= 32768) return {};
  std::wstring path(folder, length);
  for (wchar_t& c : path) c = static_cast<wchar_t>(std::towupper(c));
  return L"Local\\dravomac-" + std::to_wstring(std::hash<std::wstring>{}(path));
}

}  // namespace

DirectoryLock::DirectoryLock() {
  const std::wstring name = mutex_name_of_current_folder();
  if (name.empty()) return;
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return;
  // WAIT_ABANDONED: a run that held it ended without letting go.
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return;
  }
  held_mutex = mutex;
  fd_ = 0;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ < 0 || held_mutex == nullptr) return;
  ReleaseMutex(held_mutex);
  CloseHandle(held_mutex);
  held_mutex = nullptr;
}

}  // namespace dravo
