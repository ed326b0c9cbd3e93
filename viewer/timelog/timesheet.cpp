#include "timesheet.h"

#include <algorithm>
#include <array>

namespace korvzeit {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;

std::optional<int32_t> Digits(std::string_view text) {
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int64_t SecondsOfDay(int32_t hour, int32_t minute, int32_t second) {
  return int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

}  // namespace

std::optional<TimesheetMonth> ParseTimesheetMonth(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  const std::optional<int32_t> year = Digits(text.substr(0, 4));
  const std::optional<int32_t> month = Digits(text.substr(5, 2));
  if (!year || !month || !IsValidDate(*year, *month, 1)) return std::nullopt;
  return TimesheetMonth{*year, *month};
}

CalendarDate FirstDayOf(const TimesheetMonth& month) { return {month.year, month.month, 1}; }

CalendarDate LastDayOf(const TimesheetMonth& month) {
  int32_t day = 31;
  while (!IsValidDate(month.year, month.month, day)) --day;
  return {month.year, month.month, day};
}

std::string MonthHeading(const TimesheetMonth& month) {
  static constexpr std::array<const char*, 12> kNames = {
      "Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"};
  return std::string(kNames[static_cast<std::size_t>(month.month - 1)]) + " " + std::to_string(month.year);
}

TimesheetBuilder::TimesheetBuilder(const TimesheetMonth& month)
    : month_(month), firstDayNumber_(DayNumber(FirstDayOf(month))) {
  const int64_t count = DayNumber(LastDayOf(month)) - firstDayNumber_ + 1;
  for (int64_t day = 0; day < count; ++day) {
    TimesheetDay row;
    row.date = DateOfDayNumber(firstDayNumber_ + day);
    row.weekday = IsoWeekday(firstDayNumber_ + day);
    days_.push_back(row);
  }
}


void TimesheetBuilder::Add(const LoggedPeriod& p) {
  if (!p.date) return;
  const int64_t index = DayNumber(*p.date) - firstDayNumber_;
  if (index < 0 || index >= static_cast<int64_t>(days_.size())) return;
  TimesheetDay& day = days_[static_cast<std::size_t>(index)];
  const int64_t start = SecondsOfDay(p.startHour, p.startMinute, p.startSecond);
  int64_t end = SecondsOfDay(p.endHour, p.endMinute, p.endSecond);
  // An end before the start is a night shift: it ended the next day.
  if (end < start) end += kSecondsPerDay;
  day.firstStart = day.worked ? std::min(day.firstStart, start) : start;
  day.lastEnd = day.worked ? std::max(day.lastEnd, end) : end;
  day.worked = true;
  day.seconds += p.seconds;
}

Timesheet TimesheetBuilder::Finish(OwedTime& owed, int64_t balanceStart) const {
  Timesheet sheet;
  sheet.month = month_;
  sheet.days = days_;
  sheet.balanceStart = balanceStart;
  int64_t balance = balanceStart;
  for (std::size_t i = 0; i < sheet.days.size(); ++i) {
    TimesheetDay& day = sheet.days[i];
    const OwedDay owedDay = owed.On(firstDayNumber_ + static_cast<int64_t>(i));
    day.targetSeconds = owedDay.seconds;
    day.note = day.weekday >= 6 ? "Wochenende" : "";
    if (!owedDay.note.empty()) day.note += (day.note.empty() ? "" : ", ") + owedDay.note;
    balance += day.Balance();
    day.runningBalance = balance;
    sheet.totalSeconds += day.seconds;
    sheet.totalTargetSeconds += day.targetSeconds;
  }
  sheet.closingBalance = balance;
  return sheet;
}

}  // namespace korvzeit
