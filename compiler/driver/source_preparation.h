// The source preparation: copies the macro source into the prepared source
// that the scanner reads, turning the string-definition header into comment
// lines and every later "@n" reference into its quoted text. Line numbers
// stay those of the source.
#pragma once

#include <cstdio>

namespace dravo {

// Reads source to its end, writes prepared and rewinds it; the header's
// messages go to err. A malformed header ends the run.
void prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err);

}  // namespace dravo
