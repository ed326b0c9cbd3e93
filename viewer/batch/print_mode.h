// Printing from the command line without any dialog or display: the same
// pages as --pdf, handed to the print spooler (lp).
#pragma once

#include <optional>
#include <string>

#include "command_line.h"
#include "period_set.h"

namespace korvzeit {

struct PrintOutcome {
  bool printed = false;
  // Why printing failed ("Der Bericht konnte nicht gedruckt werden: ...");
  // nothing when it was a file that failed, which was told already.
  std::optional<std::string> failure;
};

// Prints the command's files on command.printer (the default printer when
// empty). A file that cannot be read stops the job before it is printed.
PrintOutcome PrintCommand(const CommandLine& command, const PeriodMessage& tell);

}  // namespace korvzeit
