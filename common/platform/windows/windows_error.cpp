#include "windows_error.h"

#include <windows.h>

#include <cerrno>

namespace korv::windows {

namespace {

struct ErrorPair {
  DWORD windows;
  int posix;
};

// The errors file operations meet; any other is an input/output error.
constexpr ErrorPair error_pairs[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},      {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},     {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_FILE_EXISTS, EEXIST},       {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},         {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_SAME_DEVICE, EXDEV},    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM}, {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
};

}  // namespace

int errno_of(unsigned long windows_error) {
  for (const ErrorPair& pair : error_pairs) {
    if (pair.windows == windows_error) return pair.posix;
  }
  return EIO;
}

int last_errno() { return errno_of(GetLastError()); }

std::wstring wide_name(const std::string& name) {
  if (name.empty()) return {};
  const int size = static_cast<int>(name.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), units);
  return wide;
}

}  // namespace korv::windows
