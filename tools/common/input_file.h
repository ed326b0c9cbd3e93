// Opening and reading a tool's input file: only a regular file is read, so
// a directory, a device or a pipe is refused instead of read without end,
// and an input that is also the output is noticed before anything is
// written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvtools {

// A descriptor for reading the regular file at path, or -1 with the reason
// in error ("Is a directory", "not a regular file", or the system's words).
int open_input_file(const std::string& path, std::string& error);

// The whole regular file at path when it holds at most max_bytes, else
// nullopt with the reason in error ("larger than N bytes" among them).
std::optional<std::string> read_input_file(const std::string& path, std::size_t max_bytes,
                                           std::string& error);

// Whether output names the file input names (the same device and inode,
// through links of either kind); false when either does not exist.
bool is_same_file(const std::string& input, const std::string& output);

}  // namespace korvtools
