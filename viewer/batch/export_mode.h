// --export=csv|json: the periods, or with --summary the rows, on standard
// output.
#pragma once

#include <cstdio>

#include "command_line.h"

namespace korvzeit {

// Exit status 0, or 1 when a file or the output failed.
int RunExportMode(const CommandLine& command, std::FILE* out, std::FILE* err);

}  // namespace korvzeit
