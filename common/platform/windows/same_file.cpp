// Windows side of same_file.h. The C library's stat has no inode there
// (st_ino is always 0), so the volume's serial number and the file's index
// tell whether two names lead to one file.
#include "same_file.h"

#include <io.h>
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

bool same(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

bool is_same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return identity_of(a, first) && identity_of(b, second) && same(first, second);
}

bool stream_is_file(std::FILE* stream, const std::string& path) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &open) != 0 &&
         identity_of(path, named) && same(open, named);
}

}  // namespace korv
