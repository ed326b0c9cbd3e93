// Writing a new version of a file without ever losing the old one.
//
// A ReplacementFile is written under a temporary name in the target's own
// directory and renamed over the target only when it is complete, so a
// failed or interrupted write leaves the old file whole and the readers of
// the target see either the old or the new file, never a part of one.
// move_into_place() does the same for a file that is already finished
// elsewhere (possibly on another file system).
#pragma once

#include <cstdio>
#include <string>

namespace korv {

// What went wrong: the operation in words ("Anlegen", "Schreiben", ...),
// the file it concerned and the system's error number.
struct FileError {
  std::string operation;
  std::string path;
  int code = 0;

  // "OPERATION PATH: strerror(code)"
  std::string describe() const;
};

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  // Removes the temporary when it was not committed.
  ~ReplacementFile();

  // Starts a new version of target. A symbolic link is followed, so the
  // file it names is replaced and the link stays. A target that exists and
  // is not a regular file (a terminal, a device, a FIFO) cannot be replaced
  // by a rename and is written directly instead. Returns false with error
  // set when no temporary can be made.
  bool open(const std::string& target, FileError& error);

  // The stream to write the new contents to (binary, fully buffered).
  std::FILE* stream() const { return stream_; }
  const std::string& target() const { return target_; }
  // The temporary's name, empty when the target is written directly; for a
  // program that removes it when it is interrupted.
  const std::string& temporary() const { return temporary_; }

  // Finishes the new version: flushes, syncs to the disk when asked, and
  // renames it over the target. On failure the temporary is removed and the
  // old target is left as it was.
  bool commit(FileError& error, bool sync = false);

  // Gives up the new version; the target stays as it was.
  void discard();

 private:
  std::FILE* stream_ = nullptr;
  std::string target_;     // the file that is replaced (links resolved)
  std::string temporary_;  // empty when the target is written directly
};

// Puts the finished file from in the place of target and removes from.
// On one file system this is a rename, which replaces the target at once;
// across file systems from is copied to a temporary beside target that is
// then renamed over it. The target is never deleted first.
bool move_into_place(const std::string& from, const std::string& target, FileError& error);

}  // namespace korv
