// The line reader shared by the source preparation and the scanner.
#pragma once

#include <cstdio>

namespace dravo {

// Reads one physical line (CR LF, LF or a lone CR ends it; the byte 0x1A ends
// the input) into buffer, at most size - 1 characters, NUL-terminated. The
// rest of an overlong line is skipped. Returns 1 for a line, -1 at end of file.
int read_line(std::FILE* file, char* buffer, int size);

// Removes trailing spaces (not tabs).
void trim_trailing_blanks(char* line);

}  // namespace dravo
