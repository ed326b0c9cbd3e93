// The report of several logs one after another, each as the window shows
// it, with the command line's filters: to standard output, or as lines for
// the PDF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "command_line.h"
#include "period_set.h"

namespace korvzeit {

// --report: exit status 0, or 1 when a file or the output failed (the
// message is on err, after the other files were reported).
int RunReportMode(const CommandLine& command, std::FILE* out, std::FILE* err);

struct CollectedReport {
  std::vector<std::string> lines;
  std::optional<CalendarDate> first, last;  // of the periods reported
  bool complete = true;
  bool cut = false;  // stopped after maxLines lines
};

// The same report as lines; warnings and failures go to tell. Reading
// stops at once when the report would pass maxLines lines.
CollectedReport CollectReport(const CommandLine& command, const PeriodMessage& tell,
                              std::size_t maxLines = SIZE_MAX);

}  // namespace korvzeit
