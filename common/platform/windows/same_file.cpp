// Windows side of same_file.h. The C library's stat has no inode there
// (st_ino is always 0), so the volume's serial number and the file's index
// tell whether two names lead to one file.
#include "same_file.h"

#include <windows.h>

#include "windows_error.h"

namespace korv {

namespace {

// Where the file at path lives; false when it cannot be opened.
bool identity_of(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = CreateFileW(windows::wide_name(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  return known;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return identity_of(a, first) && identity_of(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace korv
