// Calendar dates of work periods: the date a record names, ISO 8601 weeks,
// weekdays and the texts the summaries and exports show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "time_log_record.h"

namespace korvzeit {

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;  // 1 to 12
  int32_t day = 0;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// Whether year, month and day make a date of the years 1 to 9999.
bool IsValidDate(int32_t year, int32_t month, int32_t day);

// The month of a three-letter name in Windows-1252, in any letter case:
// the German names (Jan Feb Mär Apr Mai Jun Jul Aug Sep Okt Nov Dez), "Mrz",
// and the English Mar, May, Oct and Dec. Nothing for any other text.
std::optional<int32_t> MonthOfName(std::string_view name);

// The date a record was logged on, from year, monthName and day; nothing
// when these make no date of the years 1 to 9999.
std::optional<CalendarDate> DateOfRecord(const TimeLogRecord& record);

// The date of "YYYY-MM-DD"; nothing for any other text or a day that the
// month does not have.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

// Days since 1970-01-01 (negative before), and back.
int64_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDayNumber(int64_t dayNumber);

// 1 for Monday to 7 for Sunday.
int32_t IsoWeekday(int64_t dayNumber);

// The ISO 8601 week: the week-year (which may differ from the calendar
// year around the new year) and the week 1 to 53.
struct IsoWeek {
  int32_t year = 0;
  int32_t week = 0;
};
IsoWeek IsoWeekOf(int64_t dayNumber);

// "YYYY-MM-DD", "YYYY-Www", "YYYY-MM".
std::string FormatDate(const CalendarDate& date);
std::string FormatWeek(const IsoWeek& week);
std::string FormatMonth(int32_t year, int32_t month);

}  // namespace korvzeit
