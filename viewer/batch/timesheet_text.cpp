#include "timesheet_text.h"

#include "duration_text.h"
#include "text_columns.h"
#include "weekday_targets.h"

namespace korvzeit {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;
constexpr std::size_t kNumberWidth = 8;
constexpr char kSignatureLine[] = "______________________________";

// Weekday, date, start and end, then the numbers right-aligned.
std::string Row(const std::string& weekday, const std::string& date, const std::string& start,
                const std::string& end, const std::vector<std::string>& numbers, const std::string& note) {
  std::string line;
  AppendLeft(line, weekday, 4);
  AppendLeft(line, date, 11);
  AppendLeft(line, start, 7);
  AppendLeft(line, end, 8);
  for (const std::string& number : numbers) AppendRight(line, number, kNumberWidth);
  if (!note.empty()) line += "  " + note;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string DayLine(const TimesheetDay& day) {
  return Row(WeekdayAbbreviation(day.weekday), FormatDate(day.date), day.worked ? FormatClock(day.firstStart) : "",
             day.worked ? FormatClock(day.lastEnd) : "",
             {FormatHoursMinutes(day.seconds), FormatHoursMinutes(day.targetSeconds), FormatBalance(day.Balance()),
              FormatBalance(day.runningBalance)},
             day.note);
}

std::string TwoDigits(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string FormatClock(int64_t secondsAfterMidnight) {
  const int64_t days = secondsAfterMidnight / kSecondsPerDay;
  const int64_t seconds = secondsAfterMidnight % kSecondsPerDay;
  std::string text = TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60);
  if (days > 0) text += "+" + std::to_string(days);
  return text;
}

std::vector<std::string> TimesheetHeading(const Timesheet& sheet, const std::string& name) {
  return {"Arbeitszeitnachweis " + MonthHeading(sheet.month),
          "Name: " + (name.empty() ? std::string(kSignatureLine) : name)};
}

std::vector<std::string> TimesheetBodyLines(const Timesheet& sheet) {
  std::vector<std::string> lines = {
      Row("Tag", "Datum", "Beginn", "Ende", {"Ist", "Soll", "Saldo", "Konto"}, "Bemerkung"), ""};
  for (const TimesheetDay& day : sheet.days) lines.push_back(DayLine(day));
  lines.push_back("");
  lines.push_back(Row("", "Summe", "", "",
                      {FormatHoursMinutes(sheet.totalSeconds), FormatHoursMinutes(sheet.totalTargetSeconds),
                       FormatBalance(sheet.TotalBalance())},
                      ""));
  lines.push_back("");
  lines.push_back("Übertrag aus dem Vormonat:   " + FormatBalance(sheet.balanceStart));
  lines.push_back("Übertrag in den Folgemonat:  " + FormatBalance(sheet.closingBalance));
  for (const char* signer : {"Unterschrift Mitarbeiter/in", "Unterschrift Vorgesetzte/r"}) {
    lines.insert(lines.end(), {"", "", ""});
    lines.push_back(std::string(kSignatureLine) + "    " + kSignatureLine);
    std::string caption;
    AppendLeft(caption, "Ort, Datum", sizeof kSignatureLine - 1 + 4);
    lines.push_back(caption + signer);
  }
  return lines;
}

}  // namespace korvzeit
