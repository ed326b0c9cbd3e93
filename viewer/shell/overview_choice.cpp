/*
 * Turns the overview page's choice and the office settings into the summary command line, and
 * reads the page's date fields.
 */
#include "overview_choice.h"

namespace korvzeit {

CommandLine OverviewCommand(const std::vector<std::string>& files, const OverviewChoice& choice,
                            const OfficeSettings& office) {
  CommandLine command;
  command.mode = RunMode::kSummary;
  command.files = files;
  command.filter = choice.filter;
  command.summary = choice.by;
  // Splitting by program is kept only for day, week and month rows; for program or file rows it is
  // dropped even when chosen.
  command.splitByProgram = choice.splitByProgram && (choice.by == SummaryBy::kDay || choice.by == SummaryBy::kWeek ||
                                                     choice.by == SummaryBy::kMonth);
  // Runs after summary is set, since what ApplyOffice fills depends on the grouping.
  ApplyOffice(office, command);
  return command;
}

bool ParseDateField(const std::string& text, std::optional<CalendarDate>& date) {
  const std::size_t first = text.find_first_not_of(' ');
  // Blank or spaces-only text means no bound: the date is reset and the field counts as valid.
  if (first == std::string::npos) {
    date.reset();
    return true;
  }
  const std::size_t last = text.find_last_not_of(' ');
  // Only spaces are trimmed, so " 2024-02-29 " parses as 2024-02-29. When ParseIsoDate refuses the
  // rest, date ends up empty and the result is false.
  date = ParseIsoDate(std::string_view(text).substr(first, last - first + 1));
  return date.has_value();
}

}  // namespace korvzeit
