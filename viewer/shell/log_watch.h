// Watches the open log on disk: the programs that log work periods append
// to it while it is shown. Twice a second the watcher looks at the file's
// identity, size and modification time and, when any of them changed,
// calls back, so the report is at most a second behind the file. A file
// that a writer holds locked is left alone until the writer is done.
#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>

namespace korvzeit {

// What tells one state of a file from another; all zero for a file that
// cannot be looked at.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = -1;
  int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const wxString& path);

class LogWatcher : public wxTimer {
 public:
  static constexpr int kIntervalMilliseconds = 500;

  explicit LogWatcher(std::function<void()> changed) : changed_(std::move(changed)) {}

  // Watches path, whose report was read from the state stamp (taken before
  // the reading began, so that a change during it is not missed).
  void Watch(const wxString& path, const FileStamp& stamp);
  void StopWatching();

  void Notify() override;

 private:
  wxString path_;
  FileStamp stamp_;
  std::function<void()> changed_;
};

}  // namespace korvzeit
