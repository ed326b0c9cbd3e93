// The parser of the macro language.
#pragma once

#include <cstdio>

namespace dravo {

struct Compilation;

// Parses the whole prepared source, running every rule's action as it is
// reduced. 0: accepted; 1: gave up after a syntax error; 2: stack exhausted.
int parse(Compilation& c);

// Bison's trace of the parse (tokens, states, and one line "Reducing stack by
// rule N" per reduction, N being our rule number minus one) goes to stream;
// nullptr switches it off. A debugging and test aid.
void set_parse_trace(std::FILE* stream);

}  // namespace dravo
