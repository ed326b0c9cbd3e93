// The parser of the macro language.
#pragma once

namespace dravo {

struct Compilation;

// Parses the whole prepared source, running every rule's action as it is
// reduced. 0: accepted; 1: gave up after a syntax error; 2: stack exhausted.
int parse(Compilation& c);

}  // namespace dravo
