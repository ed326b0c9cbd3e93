// One compilation run: command line, files, source preparation, parse and
// finish, with every console text and the exit status.
#pragma once

namespace dravo {

// The whole program: returns the process exit status (0 or 1).
int compile_run(int argc, char** argv);

}  // namespace dravo
