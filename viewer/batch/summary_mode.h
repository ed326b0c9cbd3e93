// Summaries of the command line's files: built once from the period set,
// shown as text on standard output, or handed to the other formats.
#pragma once

#include <cstdio>
#include <cstddef>
#include <optional>
#include <string>

#include "calendar_date.h"
#include "command_line.h"
#include "owed_time.h"
#include "period_set.h"
#include "summary.h"

namespace korvzeit {

// The most rows a summary has: more are of no use to a reader, and a
// corrupt date or a far range would otherwise fill memory and disk.
inline constexpr std::size_t kMaxSummaryRows = 100000;

struct BuiltSummary {
  Summary summary;
  std::optional<CalendarDate> first, last;  // of the periods summed
  bool complete = true;                     // false when a file failed
  // Why the summary was not made (more than kMaxSummaryRows rows); its rows
  // are then empty.
  std::optional<std::string> refusal;
};

BuiltSummary BuildSummary(const CommandLine& command, const PeriodMessage& tell);

// The rows of the periods builder has summed, as the command's target,
// holidays, absences and start balance make them (the window sums its own
// periods and finishes them here).
Summary FinishSummary(const SummaryBuilder& builder, OwedTime& owed, const CommandLine& command);

// The lines of --summary: title, files, range, program and target, an
// empty line, then the table.
std::vector<std::string> SummaryReportLines(const CommandLine& command, const BuiltSummary& built);

// --summary: exit status 0, 1 when a file or the output failed, 2 when the
// summary is refused as too long.
int RunSummaryMode(const CommandLine& command, std::FILE* out, std::FILE* err);

// Warns that the days outside the years whose holiday laws are known owe
// their target: the filter's range, else first to last.
void WarnOfUnknownHolidayYears(const PeriodFilter& filter, const std::optional<CalendarDate>& first,
                               const std::optional<CalendarDate>& last, const PeriodMessage& tell);

// Warnings and failures as they come, one line each on err.
PeriodMessage TellOn(std::FILE* err);

}  // namespace korvzeit
