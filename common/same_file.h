// Whether an output would overwrite an input: two names, or a name and an
// open stream, that reach the same file (the same device and inode, through
// symbolic and hard links).
#pragma once

#include <cstdio>
#include <string>

namespace korv {

// False when either does not exist.
bool is_same_file(const std::string& a, const std::string& b);

// Whether the open stream writes into the file at path.
bool stream_is_file(std::FILE* stream, const std::string& path);

// Whether two open descriptors write into one file, pipe or terminal (as
// the standard output and error do after 2>&1).
bool descriptors_share_a_file(int first, int second);

}  // namespace korv
