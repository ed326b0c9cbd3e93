// Runs korvbef or kvzgen as a user does, in a scratch directory of its own,
// and collects what the user sees: the exit status and both streams.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace toolrun {

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the run
  std::string out;
  std::string err;
};

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  // The names in the directory, sorted, without "." and "..".
  std::vector<std::string> entries() const;
  // Every entry with what it is: a file's bytes, a link's target, "(folder)"
  // or "(device)"; equal snapshots mean nothing was made, changed or removed.
  std::map<std::string, std::string> snapshot() const;

 private:
  std::string path_;
};

struct RunLimits {
  // The largest file the program may write (RLIMIT_FSIZE), so a write
  // beyond it fails like one on a full disk; negative: no limit.
  long long file_bytes = -1;
};

RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, RunLimits limits = {});

}  // namespace toolrun
