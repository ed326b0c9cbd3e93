#include "account_heading.h"

#include "duration_text.h"
#include "terminal_text.h"

namespace korvzeit {

std::string DescribeWeekdayTargets(const WeekdayTargets& targets) {
  std::string text;
  for (int32_t day = 1; day <= 7;) {
    int32_t last = day;
    while (last < 7 && targets.On(last + 1) == targets.On(day)) ++last;
    if (targets.On(day) > 0) {
      if (!text.empty()) text += ", ";
      text += WeekdayAbbreviation(day);
      if (last > day) {
        text += '-';
        text += WeekdayAbbreviation(last);
      }
      text += ' ';
      text += FormatHoursMinutes(targets.On(day));
    }
    day = last + 1;
  }
  return text.empty() ? "keine" : text;
}

std::vector<std::string> AccountLines(const CommandLine& command, const Summary& summary) {
  std::vector<std::string> lines;
  if (summary.hasTarget && !command.targetSeconds && command.weekdayTargets) {
    lines.push_back("Soll je Wochentag: " + DescribeWeekdayTargets(*command.weekdayTargets));
  }
  if (command.holidays) {
    lines.push_back(std::string("Feiertage: ") + RegionName(*command.holidays) + " (" +
                    RegionCode(*command.holidays) + ")");
  }
  if (!command.absencesPath.empty()) lines.push_back("Abwesenheiten: " + korv::terminal_text(command.absencesPath));
  if (summary.hasRunningBalance) lines.push_back("Konto zu Beginn: " + FormatBalance(summary.balanceStart));
  return lines;
}

}  // namespace korvzeit
