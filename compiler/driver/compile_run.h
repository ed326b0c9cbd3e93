// One compilation run: command line, files, source preparation, parse and
// finish, with every console text and the exit status.
#pragma once

#include <cstdio>

namespace dravo {

// The whole program: returns the process exit status (0 or 1). out and err
// are the console's output and error streams.
int compile_run(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace dravo
