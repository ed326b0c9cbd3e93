// The monthly timesheet (Arbeitszeitnachweis): a row per calendar day of
// one month with its first start, last end, the time worked and owed, and
// the working-time account carried in and out. Its text, CSV and PDF all
// show these rows; none computes its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_date.h"
#include "owed_time.h"
#include "period_set.h"

namespace korvzeit {

struct TimesheetMonth {
  int32_t year = 0;
  int32_t month = 0;  // 1 to 12
};

// "JJJJ-MM" (four digits of year 1 to 9999, two of month 01 to 12);
// nothing for any other text.
std::optional<TimesheetMonth> ParseTimesheetMonth(std::string_view text);

// The month's first and last day.
CalendarDate FirstDayOf(const TimesheetMonth& month);
CalendarDate LastDayOf(const TimesheetMonth& month);

// "Februar 2024".
std::string MonthHeading(const TimesheetMonth& month);

struct TimesheetDay {
  CalendarDate date;
  int32_t weekday = 0;  // 1 for Monday to 7 for Sunday
  bool worked = false;  // any period began on the day; then the times below count
  // Seconds after the day's midnight; an end past the next midnight (a
  // night shift) is 24 hours or more.
  int64_t firstStart = 0, lastEnd = 0;
  int64_t seconds = 0;
  int64_t targetSeconds = 0;
  int64_t Balance() const { return seconds - targetSeconds; }
  int64_t runningBalance = 0;  // the account after this day
  std::string note;            // "Wochenende", the holiday, the absence; "" for none
};

struct Timesheet {
  TimesheetMonth month;
  std::vector<TimesheetDay> days;  // every day of the month, in order
  int64_t totalSeconds = 0;
  int64_t totalTargetSeconds = 0;
  int64_t TotalBalance() const { return totalSeconds - totalTargetSeconds; }
  int64_t balanceStart = 0;    // carried in from the month before
  int64_t closingBalance = 0;  // carried out into the next month
};

// Collects the month's periods one by one (a period counts on the day it
// began); periods of other days are left out.
class TimesheetBuilder {
 public:
  explicit TimesheetBuilder(const TimesheetMonth& month);

  void Add(const LoggedPeriod& period);
  Timesheet Finish(OwedTime& owed, int64_t balanceStart) const;

 private:
  TimesheetMonth month_;
  int64_t firstDayNumber_ = 0;
  std::vector<TimesheetDay> days_;  // worked time and times only
};

}  // namespace korvzeit
