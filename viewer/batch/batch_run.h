// Everything KorvZeit does without a window: the command line's checks,
// --help and --version, the report, summaries, exports, PDF, and printing
// when no display is reachable. Runs before any GUI library is set up.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace korvzeit {

// args without the program's name. The exit status, or -1 when the desktop
// program is to run (the window; printing while displayReachable says a
// display answers, where a failure is also shown in a warning box).
int RunWithoutWindow(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                     bool (*displayReachable)());

}  // namespace korvzeit
