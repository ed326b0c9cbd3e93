// A failed file operation in the program's German words: "Anlegen /a/b:
// Datenträger voll." rather than the system's text in the locale's language.
#pragma once

#include <string>

#include "replace_file.h"

namespace korvzeit {

std::string FileErrorText(const korv::FileError& error);

}  // namespace korvzeit
