// The listing KORV2D.INT: the compiled file read back from offset 0 and
// printed one line per header field and per instruction.
#pragma once

#include <cstdio>

namespace dravo {

// Reads compiled from its start up to MAKEND (or its end, whichever comes
// first) and writes the listing lines to listing. Returns the system's error
// number when listing refused a write, 0 otherwise.
int write_listing(std::FILE* compiled, std::FILE* listing);

}  // namespace dravo
