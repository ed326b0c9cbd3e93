// Opening an input that must be a regular file. A directory, a FIFO, a
// socket or a device is refused before anything is read from it, so that a
// FIFO without a writer never holds a program and a device is never read
// without end. Each program words the refusal in its own language.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace korv {

// Why a file was not opened: the system's error number (EISDIR or EINVAL
// when the file opened but is no regular file) and, when the path names
// something that is no regular file, its st_mode (0 otherwise).
struct RegularFileRefusal {
  int code = 0;
  mode_t mode = 0;
};

// A blocking, close-on-exec descriptor for reading the regular file at
// path, with size set to its size; or -1 with refusal set and size 0.
int open_regular_file(const std::string& path, std::int64_t& size, RegularFileRefusal& refusal);

}  // namespace korv
