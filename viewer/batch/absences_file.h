// Reading the file of --absences: a regular file of bounded size, parsed
// whole before any output is written.
#pragma once

#include <optional>
#include <string>

#include "absences.h"

namespace korvzeit {

// The absences in path; nothing with the message (naming the file, and the
// line when one is malformed) in error.
std::optional<AbsenceList> ReadAbsencesFile(const std::string& path, std::string& error);

}  // namespace korvzeit
