// Whole text files read and written for the generator. A file is written
// beside its target under a temporary name and renamed into place, so a
// failed run never leaves a half-written definition.
#pragma once

#include <string>

namespace dravo::editors {

// Throws std::runtime_error naming the file and what went wrong.
std::string read_text_file(const std::string& path);
void replace_text_file(const std::string& path, const std::string& text);

}  // namespace dravo::editors
