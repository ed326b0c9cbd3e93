// The Windows side of replace_file.h: the new version is written to a
// hidden temporary beside the target and put in its place by ReplaceFileW
// (or MoveFileExW when there is no target yet), so a failed run leaves the
// old file whole, as the rename does on POSIX systems.
#include "replace_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "replace_file_platform.h"
#include "windows_error.h"

namespace korv {

namespace {

using windows::last_errno;
using windows::wide_name;

std::size_t last_separator(const std::string& path) { return path.find_last_of("/\\"); }

std::string directory_of(const std::string& path) {
  const auto slash = last_separator(path);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const auto slash = last_separator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What stands at path: 0 nothing, 1 a regular file, 2 a folder, 3 a device
// (NUL, CON, a serial port), which is written directly.
int kind_at(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_name(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const HANDLE handle = CreateFileW(wide_name(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_DISK ? 1 : 3;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}

// Creates a new file ".NAME.NNNNNN" beside target; its descriptor, or -1.
int create_temporary(const std::string& target, std::string& name) {
  static thread_local std::minstd_rand random(std::random_device{}());
  const std::string stem = directory_of(target) + "/." + base_of(target) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(random() % 1000000);
    const HANDLE handle = CreateFileW(wide_name(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
      if (fd < 0) CloseHandle(handle);
      return fd;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      errno = last_errno();
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

bool fail(FileError& error, const char* operation, const std::string& path, int code) {
  error = FileError{operation, path, code};
  return false;
}

// Puts the finished file from in the place of target; 0, or the errno
// number of what failed. The target is never deleted first.
int replace_in_place(const std::string& from, const std::string& target) {
  const std::wstring wide_from = wide_name(from);
  const std::wstring wide_target = wide_name(target);
  if (kind_at(target) == 1 &&
      ReplaceFileW(wide_target.c_str(), wide_from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr)) {
    return 0;
  }
  if (MoveFileExW(wide_from.c_str(), wide_target.c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
  return last_errno();
}

}  // namespace

bool ReplacementFile::open(const std::string& target, FileError& error) {
  discard();
  target_ = target;
  const int kind = kind_at(target_);
  int fd;
  if (kind == 2) return fail(error, "Schreiben", target, EISDIR);
  if (kind == 3) {
    fd = _wopen(wide_name(target_).c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) return fail(error, "Öffnen", target, errno);
  } else {
    fd = create_temporary(target_, temporary_);
    if (fd < 0) {
      const int code = errno;
      temporary_.clear();
      return fail(error, "Anlegen", directory_of(target_), code);
    }
  }
  stream_ = _fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int code = errno;
    _close(fd);
    discard();
    return fail(error, "Öffnen", target, code);
  }
  return true;
}

int sync_to_disk(std::FILE* stream) { return _commit(_fileno(stream)) == 0 ? 0 : errno; }

int put_in_place(const std::string& from, const std::string& target) {
  return replace_in_place(from, target);
}

void remove_temporary(const std::string& path) { DeleteFileW(wide_name(path).c_str()); }

bool move_into_place(const std::string& from, const std::string& target, FileError& error) {
  const int refused = replace_in_place(from, target);
  if (refused == 0) return true;
  if (refused != EXDEV) return fail(error, "Umbenennen", target, refused);

  // Another volume: copied beside the target, then put in its place.
  std::FILE* in = _wfopen(wide_name(from).c_str(), L"rb");
  if (in == nullptr) return fail(error, "Lesen", from, errno);
  ReplacementFile out;
  if (!out.open(target, error)) {
    std::fclose(in);
    return false;
  }
  char buffer[65536];
  bool copied = true;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    if (std::fwrite(buffer, 1, n, out.stream()) != n) copied = false;
  }
  if (std::ferror(in)) copied = false;
  const int code = errno;
  std::fclose(in);
  if (!copied) return fail(error, "Kopieren", target, code);
  if (!out.commit(error)) return false;
  DeleteFileW(wide_name(from).c_str());
  return true;
}

}  // namespace korv
