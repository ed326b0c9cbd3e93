#include "report_heading.h"

namespace korvzeit {

std::string FileList(const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& file : files) {
    if (!list.empty()) list += ", ";
    list += file;
  }
  return list;
}

std::string RangeLine(const PeriodFilter& filter, const std::optional<CalendarDate>& first,
                      const std::optional<CalendarDate>& last) {
  const std::optional<CalendarDate> from = filter.from ? filter.from : first;
  const std::optional<CalendarDate> to = filter.to ? filter.to : last;
  if (!from && !to) return "Zeitraum: alle Tage";
  return "Zeitraum: " + (from ? FormatDate(*from) : std::string("Anfang")) + " bis " +
         (to ? FormatDate(*to) : std::string("Ende"));
}

std::optional<std::string> ProgramLine(const PeriodFilter& filter) {
  if (!filter.program) return std::nullopt;
  return "Programm: " + *filter.program;
}

}  // namespace korvzeit
