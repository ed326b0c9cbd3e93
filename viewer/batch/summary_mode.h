// Summaries of the command line's files: built once from the period set,
// shown as text on standard output, or handed to the other formats.
#pragma once

#include <cstdio>
#include <optional>

#include "calendar_date.h"
#include "command_line.h"
#include "period_set.h"
#include "summary.h"

namespace korvzeit {

struct BuiltSummary {
  Summary summary;
  std::optional<CalendarDate> first, last;  // of the periods summed
  bool complete = true;                     // false when a file failed
};

BuiltSummary BuildSummary(const CommandLine& command, const PeriodMessage& tell);

// The lines of --summary: title, files, range, program and target, an
// empty line, then the table.
std::vector<std::string> SummaryReportLines(const CommandLine& command, const BuiltSummary& built);

// --summary: exit status 0, or 1 when a file or the output failed.
int RunSummaryMode(const CommandLine& command, std::FILE* out, std::FILE* err);

// Warnings and failures as they come, one line each on err.
PeriodMessage TellOn(std::FILE* err);

}  // namespace korvzeit
