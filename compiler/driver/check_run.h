// dravomac --check FILE...: compiles each source in memory and prints its
// diagnostics, one a line, writing no file at all.
#pragma once

#include <cstdio>

namespace dravo {

// argv[1] is "--check"; returns the exit status: 0 when every file compiled
// without errors, 1 otherwise.
int check_run(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace dravo
