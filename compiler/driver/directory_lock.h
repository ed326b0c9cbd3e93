// Every run in one directory shares "$$$.M2S", "$$$.M2E" and KORV2D.INT.
// Runs started together (make -j) therefore take turns: each holds an
// exclusive advisory lock on the working directory from set-up to its end.
#pragma once

namespace dravo {

class DirectoryLock {
 public:
  // Waits until no other run holds the current directory. A directory that
  // cannot be locked (a file system without locks) is used unlocked.
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace dravo
