#include "office_settings.h"

#include "duration_text.h"

namespace korvzeit {

bool IsMondayToFriday(const WeekdayTargets& targets) {
  return targets == WeekdayTargets::MondayToFriday(targets.On(1));
}

std::string TargetOptionValue(const WeekdayTargets& targets) {
  if (IsMondayToFriday(targets)) return FormatHoursMinutes(targets.On(1));
  // Days in a row that owe the same make one range.
  std::string text;
  for (int32_t day = 1; day <= 7;) {
    int32_t last = day;
    while (last < 7 && targets.On(last + 1) == targets.On(day)) ++last;
    if (targets.On(day) != 0) {
      if (!text.empty()) text += ',';
      text += WeekdayAbbreviation(day);
      if (last > day) text += std::string("-") + WeekdayAbbreviation(last);
      text += "=" + FormatHoursMinutes(targets.On(day));
    }
    day = last + 1;
  }
  return text;
}

std::optional<WeekdayTargets> ParseTargetOptionValue(std::string_view text) {
  if (text.find('=') != std::string_view::npos) return ParseWeekdayTargets(text);
  const std::optional<int64_t> seconds = ParseTarget(text);
  if (!seconds) return std::nullopt;
  return WeekdayTargets::MondayToFriday(*seconds);
}

std::vector<std::string> OfficeOptions(const OfficeSettings& office) {
  std::vector<std::string> options;
  if (office.targets) options.push_back("--target=" + TargetOptionValue(*office.targets));
  if (office.holidays) options.push_back(std::string("--holidays=") + RegionCode(*office.holidays));
  if (!office.absencesPath.empty()) options.push_back("--absences=" + office.absencesPath);
  if (office.balanceStart) options.push_back("--balance-start=" + FormatHoursMinutes(*office.balanceStart));
  return options;
}

void ApplyOffice(const OfficeSettings& office, CommandLine& command) {
  if (command.summary == SummaryBy::kNone || command.summary == SummaryBy::kProgram) return;
  if (office.targets) {
    command.weekdayTargets = office.targets;
    if (IsMondayToFriday(*office.targets)) command.targetSeconds = office.targets->On(1);
  }
  command.holidays = office.holidays;
  command.absencesPath = office.absencesPath;
  // The command line takes a balance carried in only with a target.
  if (office.targets) command.balanceStart = office.balanceStart;
}

}  // namespace korvzeit
