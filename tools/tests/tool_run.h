// Runs korvbef or kvzgen as a user does, in a scratch directory of its own,
// and collects what the user sees: the exit status and both streams.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace toolrun {

using korvtest::RunResult;

class ScratchDir : public korvtest::ScratchFolder {
 public:
  ScratchDir() : ScratchFolder("korvtools.") {}

  // The names in the directory, sorted, without "." and "..".
  std::vector<std::string> entries() const;
  // Every entry with what it is: a file's bytes, a link's target, "(folder)"
  // or "(device)"; equal snapshots mean nothing was made, changed or removed.
  std::map<std::string, std::string> snapshot() const;
};

struct RunLimits {
  // The largest file the program may write (RLIMIT_FSIZE), so a write
  // beyond it fails like one on a full disk; negative: no limit.
  long long file_bytes = -1;
};

RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, RunLimits limits = {});

}  // namespace toolrun
