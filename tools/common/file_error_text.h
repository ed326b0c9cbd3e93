// A failure to write a tool's output file in the tools' own words: the
// shared library names its operations in German ("Schreiben"), the tools
// speak English ("cannot write").
#pragma once

#include <string>

#include "replace_file.h"

namespace korvtools {

// "cannot VERB PATH: strerror(code)"; an operation without an English
// word keeps its own.
std::string describe_file_error(const korv::FileError& error);

}  // namespace korvtools
