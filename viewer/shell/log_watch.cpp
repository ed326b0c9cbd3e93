#include "log_watch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvzeit {
namespace {

// True while another program holds the file locked for writing: its
// report would fail now and succeed a moment later.
bool WriterBusy(const wxString& path) {
  const int fd = ::open(path.utf8_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool busy = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

}  // namespace

FileStamp StampOf(const wxString& path) {
  struct stat st {};
  if (::stat(path.utf8_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void LogWatcher::Watch(const wxString& path, const FileStamp& stamp) {
  path_ = path;
  stamp_ = stamp;
  Start(kIntervalMilliseconds);
}

void LogWatcher::StopWatching() {
  Stop();
  path_.clear();
}

void LogWatcher::Notify() {
  if (path_.empty()) return;
  const FileStamp now = StampOf(path_);
  if (now == stamp_ || WriterBusy(path_)) return;
  stamp_ = now;
  changed_();
}

}  // namespace korvzeit
