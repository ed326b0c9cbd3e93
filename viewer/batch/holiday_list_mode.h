// --list-holidays=LAND: the public holidays of a state between two days,
// one line each, "JJJJ-MM-TT<TAB>Name".
#pragma once

#include <cstdio>

#include "command_line.h"

namespace korvzeit {

// From --from (else 1 January of this year, or of --to's year) to --to
// (else 31 December of the first day's year). Exit status 0, or 1 when the
// output failed.
int RunHolidayListMode(const CommandLine& command, std::FILE* out, std::FILE* err);

}  // namespace korvzeit
