// Whether two names lead to one file (a link, another spelling of the
// path), so that a program can refuse an output that is its input.
#pragma once

#include <string>

namespace korv {

// True when both exist and are the same file.
bool same_file(const std::string& a, const std::string& b);

}  // namespace korv
