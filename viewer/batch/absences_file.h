// Reading the file of --absences: a regular file of bounded size, parsed
// whole before any output is written.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "absences.h"

namespace korvzeit {

// The absences in path; nothing with the message (naming the file, and the
// line when one is malformed) in error.
std::optional<AbsenceList> ReadAbsencesFile(const std::string& path, std::string& error);

// The absences of --absences (nothing without it); a file that cannot be
// read is told through tell and clears complete.
std::optional<AbsenceList> ReadAbsencesOption(const std::string& path,
                                              const std::function<void(const std::string&)>& tell,
                                              bool& complete);

}  // namespace korvzeit
