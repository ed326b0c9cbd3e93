// Opening an input that must be a regular file. A directory, a FIFO, a
// socket or a device is refused before anything is read from it, so that a
// FIFO without a writer never holds a program and a device is never read
// without end. Each program words the refusal in its own language.
// (POSIX side: regular_file.cpp; Windows: platform/windows/regular_file.cpp.)
#pragma once

#include <cstdint>
#include <string>

namespace korv {

// What stands at a path that is no regular file.
enum class FileKind { none, directory, fifo, socket, device, other };

// Why a file was not opened: the system's error number (EISDIR or EINVAL
// when the path names something that is no regular file) and, when it
// does, what it is (none otherwise).
struct RegularFileRefusal {
  int code = 0;
  FileKind kind = FileKind::none;
};

// A blocking, close-on-exec descriptor for reading the regular file at
// path, with size set to its size; or -1 with refusal set and size 0.
int open_regular_file(const std::string& path, std::int64_t& size, RegularFileRefusal& refusal);

// The same for any open flags (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT
// and O_APPEND; a file made gets create_mode), in binary mode; or -1 with
// refusal set.
int open_regular_file(const std::string& path, int flags, int create_mode, RegularFileRefusal& refusal);

}  // namespace korv
