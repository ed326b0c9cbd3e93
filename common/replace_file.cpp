#include "replace_file.h"
#include "replace_file_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace korv {

namespace {

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at; the path itself when it is no
// link or the chain cannot be followed (the open then says why).
std::string resolve_links(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return current;
    const std::string link(buffer, static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : directory_of(current) + "/" + link;
  }
  return current;
}

// Creates a new file ".NAME.XXXXXX" beside target with the permissions the
// target has (a new file's when there is none). Returns its descriptor.
int create_temporary(const std::string& target, std::string& name, mode_t mode) {
  static thread_local std::minstd_rand random(std::random_device{}());
  const std::string stem = directory_of(target) + "/." + base_of(target) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(random() % 1000000);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (mode != 0) (void)::fchmod(fd, mode);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool fail(FileError& error, const char* operation, const std::string& path, int code) {
  error = FileError{operation, path, code};
  return false;
}

bool copy_contents(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
}

// Puts the finished file from in the place of target at once, as rename()
// does. A regular target is exchanged with from and then removed: ext4
// writes a file that a rename puts over another one out to the disk at
// once (its guard for programs that never sync), which costs a large output
// tens of milliseconds at every replacement, and an exchange is not
// guarded so. Elsewhere, and where the exchange is refused, a rename.
int replace_by_rename(const std::string& from, const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    (void)::unlink(from.c_str());
    return 0;
  }
  return ::rename(from.c_str(), target.c_str());
}

}  // namespace

bool ReplacementFile::open(const std::string& target, FileError& error) {
  discard();
  target_ = resolve_links(target);
  struct stat st;
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  int fd;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return fail(error, "Schreiben", target, EISDIR);
    fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(error, "Öffnen", target, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  } else {
    fd = create_temporary(target_, temporary_, exists ? (st.st_mode & 07777) : 0);
    if (fd < 0) {
      temporary_.clear();
      return fail(error, "Anlegen", directory_of(target_), errno);
    }
  }
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int code = errno;
    ::close(fd);
    discard();
    return fail(error, "Öffnen", target, code);
  }
  return true;
}

int sync_to_disk(std::FILE* stream) { return ::fsync(fileno(stream)) == 0 ? 0 : errno; }

int put_in_place(const std::string& from, const std::string& target) {
  return replace_by_rename(from, target) == 0 ? 0 : errno;
}

void remove_temporary(const std::string& path) { ::unlink(path.c_str()); }

bool move_into_place(const std::string& from, const std::string& target, FileError& error) {
  const std::string destination = resolve_links(target);
  if (replace_by_rename(from, destination) == 0) return true;
  if (errno != EXDEV) return fail(error, "Umbenennen", target, errno);

  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(error, "Lesen", from, errno);
  ReplacementFile out;
  if (!out.open(destination, error)) {
    ::close(in);
    return false;
  }
  std::fflush(out.stream());
  const bool copied = copy_contents(in, fileno(out.stream()));
  const int code = errno;
  ::close(in);
  if (!copied) return fail(error, "Kopieren", target, code);
  if (!out.commit(error)) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace korv
