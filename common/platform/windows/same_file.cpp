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

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Where the open file of fd lives; false for one without an identity (a
// console, and a pipe on some systems).
bool identity_of(int fd, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = handle_of(fd);
  return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &info) != 0;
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
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  return identity_of(_fileno(stream), open) && identity_of(path, named) && same(open, named);
}

// A console or a pipe has no index to compare: two descriptors of one kind
// of those are taken for one, which only costs the caller a buffer.
bool descriptors_share_a_file(int first, int second) {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  if (identity_of(first, a) && identity_of(second, b)) return same(a, b);
  const DWORD kind = GetFileType(handle_of(first));
  return kind != FILE_TYPE_DISK && kind != FILE_TYPE_UNKNOWN && kind == GetFileType(handle_of(second));
}

}  // namespace korv
