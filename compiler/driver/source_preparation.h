// The source preparation: copies the macro source into the prepared source
// that the scanner reads, turning the string-definition header into comment
// lines and every later "@n" reference into its quoted text. Line numbers
// stay those of the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dravo {

// Reads source to its end, writes prepared and rewinds it; the header's
// messages go to err. A malformed header ends the run. Returns the number of
// references to undefined strings, each of which the run counts as an error.
int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err);

// The same, reading the source in blocks of block_bytes; copy_plain_runs
// false takes every line on its own (the tests compare both ways).
int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err,
                       std::size_t block_bytes, bool copy_plain_runs);

}  // namespace dravo
