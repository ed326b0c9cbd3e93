// Summaries of the command line's files: built once from the period set,
// shown as text on standard output, or handed to the other formats.
#pragma once

#include <cstdio>
#include <cstddef>
#include <optional>
#include <string>

#include "absences.h"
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

// The summary of the periods in builder (added under the command's filter)
// with the command's targets, holidays, the absences read from its
// --absences (nothing without them) and its balance: what BuildSummary
// makes once the files are read, and what the window shows of its log.
void FinishSummary(const CommandLine& command, const SummaryBuilder& builder, const AbsenceList* absences,
                   const PeriodMessage& tell, BuiltSummary& built);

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
