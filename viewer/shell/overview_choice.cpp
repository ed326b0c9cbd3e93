#include "overview_choice.h"

namespace korvzeit {

CommandLine OverviewCommand(const std::vector<std::string>& files, const OverviewChoice& choice,
                            const std::optional<int64_t>& targetSeconds, const OfficeSettings& office) {
  CommandLine command;
  command.mode = RunMode::kSummary;
  command.files = files;
  command.filter = choice.filter;
  command.summary = choice.by;
  command.splitByProgram = choice.splitByProgram && (choice.by == SummaryBy::kDay || choice.by == SummaryBy::kWeek ||
                                                     choice.by == SummaryBy::kMonth);
  if (choice.by != SummaryBy::kProgram) {
    // As on the command line, one form of the target or the other.
    if (office.weekdayTargets) command.weekdayTargets = office.weekdayTargets;
    else command.targetSeconds = targetSeconds;
  }
  // The account counts days: the program rows have none, and a start
  // balance needs a target, as on the command line.
  if (choice.by != SummaryBy::kProgram) {
    command.holidays = office.holidays;
    command.absencesPath = office.absencesPath;
  }
  if (command.HasTarget()) command.balanceStart = office.balanceStart;
  return command;
}

bool ParseDateField(const std::string& text, std::optional<CalendarDate>& date) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    date.reset();
    return true;
  }
  const std::size_t last = text.find_last_not_of(' ');
  date = ParseIsoDate(std::string_view(text).substr(first, last - first + 1));
  return date.has_value();
}

}  // namespace korvzeit
