// The report of one log for a caller that holds a whole command line
// ("KorvZeit --report PATH"), as main() runs it without a window.
#pragma once

#include <cstdio>

namespace korvzeit {

// argv[0] is the program's name. The exit status RunWithoutWindow gives
// for the rest of argv, -1 when it leaves them to the desktop program.
int run_report_mode(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace korvzeit
