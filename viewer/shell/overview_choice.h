// What the overview page shows: the grouping and filters chosen on it and
// the target from the settings, turned into the command line of
// "KorvZeit --summary" so that the page, its export and the batch modes
// compute the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

namespace korvzeit {

struct OverviewChoice {
  SummaryBy by = SummaryBy::kDay;
  PeriodFilter filter;
  // Each row's work per program (--split=program); rows by date only.
  bool splitByProgram = false;
};

// How the office counts working time, beside the one target for Monday to
// Friday: targets per weekday (in place of that target when set), the
// state whose public holidays owe nothing, the file of days of absence and
// the account's start. The window's settings set it; the overview sums
// with it as the command line does with --target, --holidays, --absences
// and --balance-start.
struct OfficeSettings {
  std::optional<WeekdayTargets> weekdayTargets;
  std::optional<HolidayRegion> holidays;
  std::string absencesPath;  // empty for none
  std::optional<int64_t> balanceStart;
};

// The summary of files as the page shows it. The target applies to days,
// weeks and months only; the program rows owe nothing, as on the command
// line.
CommandLine OverviewCommand(const std::vector<std::string>& files, const OverviewChoice& choice,
                            const std::optional<int64_t>& targetSeconds, const OfficeSettings& office = {});

// The groupings in the order the page offers them.
inline constexpr SummaryBy kOverviewGroupings[] = {SummaryBy::kDay, SummaryBy::kWeek, SummaryBy::kMonth,
                                                   SummaryBy::kProgram, SummaryBy::kFile};
// The program filter's names after "alle".
inline constexpr const char* kOverviewPrograms[] = {"quendrix", "drelox", "morvak", "unbekannt"};

// A date field: empty means no bound; otherwise YYYY-MM-DD. False when the
// text is neither.
bool ParseDateField(const std::string& text, std::optional<CalendarDate>& date);

}  // namespace korvzeit
