// Columns of the text tables: a text padded with blanks to its column's
// width, never cut.
#pragma once

#include <cstddef>
#include <string>

namespace korvzeit {

// text, then blanks up to width.
void AppendLeft(std::string& line, const std::string& text, std::size_t width);
// Blanks up to width, then text.
void AppendRight(std::string& line, const std::string& text, std::size_t width);

}  // namespace korvzeit
