// Opening an input of the run (the source, the definition file, the dialog
// file): only a regular file that can be read is taken. A directory, a FIFO
// or a device is refused before anything is read from it, so that a FIFO
// without a writer never holds the run (and the directory's lock) for ever.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace dravo {

class Diagnostics;

struct InputFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputStream = std::unique_ptr<std::FILE, InputFileCloser>;

// Why an input was refused: the system's error number and, for a file that
// is no regular file, what it is instead ("" when the number says it all).
struct InputRefusal {
  int code = 0;
  std::string reason;
};

// Line numbers and the compiled macro's addresses are longs: no source
// longer than the largest long is one a run can take.
inline constexpr int64_t max_source_bytes = INT32_MAX;

// Why a source of size bytes is not read ("zu gross (N Bytes; eine Quelle
// hat hoechstens M)"), "" when it is no larger than max_bytes.
std::string source_size_refusal(int64_t size, int64_t max_bytes = max_source_bytes);

// Opens path for binary reading; size is its size. An empty stream with
// refusal set when the file cannot be opened or is no regular file.
InputStream open_input_file(const std::string& path, int64_t& size, InputRefusal& refusal);

// The whole of the regular file at path, its size checked against
// max_bytes before anything is read; nullopt with refusal set otherwise
// (EFBIG and the reason for a larger file).
std::optional<std::string> read_input_file(const std::string& path, int64_t max_bytes, InputRefusal& refusal);

// The fatal line with text, then for a file that is no regular file the line
// naming path and what it is.
[[noreturn]] void refuse_input_file(Diagnostics& diag, const char* text, const std::string& path,
                                    const InputRefusal& refusal);

}  // namespace dravo
