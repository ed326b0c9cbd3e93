// The few POSIX calls the programs make that MinGW-w64's C library lacks,
// done with the Windows API. The Windows build includes this header before
// every source (cmake/mingw-w64-x86_64.cmake), so the shared sources keep
// one spelling of each call; what must behave differently on Windows
// (replacing a file, the directory lock, interrupts, memory streams) has a
// Windows side of its own in common/platform/windows/.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#else
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#endif

#include <fcntl.h>
#include <io.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C++" {
namespace korv_posix {

// Runs f with the descriptor's position at offset and puts the position
// back, as pread and pwrite leave it untouched.
template <typename Transfer>
inline ssize_t at_offset(int fd, int64_t offset, Transfer f) {
  const int64_t saved = _lseeki64(fd, 0, SEEK_CUR);
  if (saved < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  const ssize_t done = f();
  const int code = errno;
  (void)_lseeki64(fd, saved, SEEK_SET);
  errno = code;
  return done;
}

// Every file in binary mode, standard input, output and error too: the
// programs read and write the same bytes as on Linux (no CR added before a
// line end or taken away, no end at a Ctrl-Z byte), and the language server
// reads its messages as they were sent. Every source that includes this
// header sets it before main() starts; once would do.
inline int binary_stdio() {
  _fmode = _O_BINARY;
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
  return 0;
}

}  // namespace korv_posix
}

static const int korv_binary_stdio = korv_posix::binary_stdio();

inline ssize_t pread(int fd, void* into, size_t size, int64_t offset) {
  return korv_posix::at_offset(fd, offset,
                               [&] { return static_cast<ssize_t>(_read(fd, into, static_cast<unsigned>(size))); });
}

inline ssize_t pwrite(int fd, const void* from, size_t size, int64_t offset) {
  return korv_posix::at_offset(
      fd, offset, [&] { return static_cast<ssize_t>(_write(fd, from, static_cast<unsigned>(size))); });
}

// One line with its end into *line (grown with realloc), as glibc's getline.
inline ssize_t getline(char** line, size_t* capacity, FILE* stream) {
  if (line == nullptr || capacity == nullptr) {
    errno = EINVAL;
    return -1;
  }
  size_t length = 0;
  for (int c; (c = std::fgetc(stream)) != EOF;) {
    if (*line == nullptr || length + 2 > *capacity) {
      const size_t grown = *capacity < 64 ? 128 : *capacity * 2;
      char* bigger = static_cast<char*>(std::realloc(*line, grown));
      if (bigger == nullptr) {
        errno = ENOMEM;
        return -1;
      }
      *line = bigger;
      *capacity = grown;
    }
    (*line)[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (length == 0) return -1;
  (*line)[length] = '\0';
  return static_cast<ssize_t>(length);
}
#endif

// Descriptors are not inherited by the programs this one starts.
#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
// Opening a file never waits on Windows.
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef F_GETFL
#define F_GETFL 3
#define F_SETFL 4
static inline int fcntl(int, int, ...) { return 0; }
#endif

// Windows keeps no disk quotas in errno: a number no call reports, so the
// tables that name each errno stay one entry per number.
#ifndef EDQUOT
#define EDQUOT 2001
#endif

// Windows has no sockets, FIFOs or links among the kinds stat reports.
#ifndef S_ISSOCK
#define S_ISSOCK(mode) 0
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) 0
#endif

// Windows raises no broken-pipe signal (a write to a closed pipe fails), and
// no SIGTERM either: ignoring "SIGPIPE" ignores a signal that never comes.
#ifndef SIGPIPE
#define SIGPIPE SIGTERM
#endif
