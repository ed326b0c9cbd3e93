// A law macro as an editor sends it: its text in UTF-8, also when the file
// is in Windows-1252.
#pragma once

#include <string>

namespace korvlsp::test {

std::string as_editor_text(const std::string& bytes);

}  // namespace korvlsp::test
