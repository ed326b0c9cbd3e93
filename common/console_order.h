// The console lines keep the order in which they were written also when
// the standard output and error go to one pipe or file (2>&1), as they do
// on a terminal: there each line of the output stream is written when it
// is complete, and the error stream is written at once. Apart, the output
// stream keeps its whole buffer. (POSIX side: console_order.cpp; Windows:
// platform/windows/console_order.cpp.)
#pragma once

#include <cstdio>

namespace korv {

// Called before anything is written to out or err.
void keep_console_order(std::FILE* out, std::FILE* err);

}  // namespace korv
