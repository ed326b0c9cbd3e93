// Reading and writing at an offset of an open file without moving the
// descriptor's position, as a stream over the same descriptor expects.
// (POSIX side: positioned_io.cpp, pread and pwrite; Windows:
// platform/windows/positioned_io.cpp.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace korv {

// The bytes transferred (fewer at the end of the file), or -1 with errno
// set.
std::int64_t read_at(int fd, void* into, std::size_t size, std::int64_t offset);
std::int64_t write_at(int fd, const void* from, std::size_t size, std::int64_t offset);

}  // namespace korv
