// What the overview page shows: the grouping and filters chosen on it and
// the account from the settings, turned into the command line of
// "KorvZeit --summary" so that the page, its export and the batch modes
// compute the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "office_settings.h"

namespace korvzeit {

struct OverviewChoice {
  SummaryBy by = SummaryBy::kDay;
  PeriodFilter filter;
  // Each row's work per program (--split=program); rows by date only.
  bool splitByProgram = false;
};

// The summary of files as the page shows it, with the account of
// Ansicht > Sollzeit as ApplyOffice gives it: the program rows owe
// nothing, as on the command line.
CommandLine OverviewCommand(const std::vector<std::string>& files, const OverviewChoice& choice,
                            const OfficeSettings& office);

// The groupings in the order the page offers them.
inline constexpr SummaryBy kOverviewGroupings[] = {SummaryBy::kDay, SummaryBy::kWeek, SummaryBy::kMonth,
                                                   SummaryBy::kProgram, SummaryBy::kFile};
// The program filter's names after "alle".
inline constexpr const char* kOverviewPrograms[] = {"quendrix", "drelox", "morvak", "unbekannt"};

// A date field: empty means no bound; otherwise YYYY-MM-DD. False when the
// text is neither.
bool ParseDateField(const std::string& text, std::optional<CalendarDate>& date);

}  // namespace korvzeit
