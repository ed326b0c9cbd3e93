// Windows side of regular_file.h. The kind of what stands at the path is
// asked first: the C library refuses to open a directory with "Permission
// denied", where the programs say what POSIX says ("Is a directory").
// Names go to the wide-character calls, so umlauts reach the file system.
#include "regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "windows_error.h"

namespace korv {

namespace {

FileKind kind_of(unsigned mode) {
  if (S_ISREG(mode)) return FileKind::none;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISFIFO(mode)) return FileKind::fifo;
  if (S_ISCHR(mode)) return FileKind::device;
  return FileKind::other;
}

RegularFileRefusal refusal_of(unsigned mode) {
  return RegularFileRefusal{S_ISDIR(mode) ? EISDIR : EINVAL, kind_of(mode)};
}

}  // namespace

int open_regular_file(const std::string& path, int flags, int create_mode, RegularFileRefusal& refusal) {
  refusal = RegularFileRefusal{};
  const std::wstring name = windows::wide_name(path);
  struct _stat64 st {};
  if (_wstat64(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    refusal = refusal_of(st.st_mode);
    return -1;
  }
  const int permission = (create_mode & 0222) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD;
  const int fd = _wopen(name.c_str(), flags | _O_BINARY | _O_NOINHERIT, permission);
  if (fd < 0) {
    refusal.code = errno;
    return -1;
  }
  // A device name (NUL, CON) has no kind before it is open.
  if (_fstat64(fd, &st) != 0) {
    refusal.code = errno;
  } else if (!S_ISREG(st.st_mode)) {
    refusal = refusal_of(st.st_mode);
  } else {
    return fd;
  }
  _close(fd);
  return -1;
}

int open_regular_file(const std::string& path, std::int64_t& size, RegularFileRefusal& refusal) {
  size = 0;
  const int fd = open_regular_file(path, _O_RDONLY, 0, refusal);
  struct _stat64 st {};
  if (fd >= 0 && _fstat64(fd, &st) == 0) size = st.st_size;
  return fd;
}

}  // namespace korv
