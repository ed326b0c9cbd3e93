#include "base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/diagnostics.h"

namespace dravo {

namespace {

// What a file that is no regular file is, in the words of the messages.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "keine Datei, sondern ein Verzeichnis";
  if (S_ISFIFO(mode)) return "keine Datei, sondern eine FIFO";
  if (S_ISSOCK(mode)) return "keine Datei, sondern ein Socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "keine Datei, sondern ein Geraet";
  return "keine regulaere Datei";
}

}  // namespace

InputStream open_input_file(const std::string& path, int64_t& size, InputRefusal& refusal) {
  size = 0;
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A socket cannot be opened at all; the line after the error says why.
    const int code = errno;
    struct stat st {};
    const bool other_kind = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    refusal = InputRefusal{code, other_kind ? kind_of(st.st_mode) : ""};
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    refusal = InputRefusal{errno, ""};
    ::close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    // No system call failed: the number is the nearest the system has.
    refusal = InputRefusal{S_ISDIR(st.st_mode) ? EISDIR : EINVAL, kind_of(st.st_mode)};
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    refusal = InputRefusal{errno, ""};
    ::close(fd);
    return nullptr;
  }
  size = static_cast<int64_t>(st.st_size);
  return InputStream(f);
}

void refuse_input_file(Diagnostics& diag, const char* text, const std::string& path,
                       const InputRefusal& refusal) {
  diag.fatal_io_error(text, refusal.code, refusal.reason.empty() ? "" : path + ": " + refusal.reason);
}

}  // namespace dravo
