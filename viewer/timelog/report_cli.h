// Report mode: "KorvZeit --report PATH" prints the working-time report of
// one log without any window, for scripts, tests and terminals.
#pragma once

#include <cstdio>

namespace korvzeit {

// -1 when argv holds no "--report" (the desktop program then starts as
// usual). Otherwise writes the report to out, one line per "\n"-ended line
// in UTF-8, and a failure to err, and returns the exit status: 0 after a
// complete report, 1 after an open, read or output failure or a malformed
// command line.
int run_report_mode(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace korvzeit
