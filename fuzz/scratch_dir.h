// A private working directory for the fuzz targets that read their input
// from files: made once per process under $TMPDIR (or /tmp) and removed again
// when the process exits normally.
//
// libFuzzer names its corpus folders and the files it writes (crashes,
// new inputs) relative to the directory it was started in, so a target never
// stays in the scratch directory: it enters it only for one run (ScratchRun).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace korvfuzz {

// The directory's path, made on the first call. Aborts when it cannot be
// made: nothing is worth fuzzing then.
const std::string& scratch_dir();

// The path of name inside the scratch directory.
std::string scratch_file(const char* name);

// Writes the bytes as the file at path (replacing it).
void write_file(const std::string& path, const uint8_t* data, std::size_t size);

// The scratch directory is the current directory while this object lives.
class ScratchRun {
 public:
  ScratchRun();
  ~ScratchRun();
  ScratchRun(const ScratchRun&) = delete;
  ScratchRun& operator=(const ScratchRun&) = delete;

 private:
  int previous_;  // descriptor of the directory to go back to
};

// Where a target sends console text: /dev/null, or the process's own
// stream when KORV_FUZZ_VERBOSE is set (for looking at one input).
std::FILE* console(std::FILE* own);

}  // namespace korvfuzz
