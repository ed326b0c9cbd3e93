#include "calendar_date.h"

#include <array>
#include <charconv>

namespace korvzeit {
namespace {

constexpr int32_t kLastYear = 9999;

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Windows-1252 letters in lower case: ASCII, and Ä (0xC4) to ä (0xE4).
char Lower(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (static_cast<unsigned char>(c) == 0xC4) return static_cast<char>(0xE4);
  return c;
}

void AppendPadded(std::string& text, int64_t value, int width) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
  if (value < 0) text += '-';
  for (int length = static_cast<int>(end - digits); length < width; ++length) text += '0';
  text.append(digits, end);
}

}  // namespace

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
  return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

std::optional<int32_t> MonthOfName(std::string_view name) {
  struct Name {
    const char* text;
    int32_t month;
  };
  static constexpr std::array<Name, 17> names = {{
      {"jan", 1}, {"feb", 2}, {"m\xE4r", 3}, {"mrz", 3}, {"mar", 3}, {"apr", 4},
      {"mai", 5}, {"may", 5}, {"jun", 6},    {"jul", 7}, {"aug", 8}, {"sep", 9},
      {"okt", 10}, {"oct", 10}, {"nov", 11}, {"dez", 12}, {"dec", 12},
  }};
  if (name.size() != 3) return std::nullopt;
  const char lower[3] = {Lower(name[0]), Lower(name[1]), Lower(name[2])};
  for (const Name& n : names) {
    if (std::string_view(lower, 3) == n.text) return n.month;
  }
  return std::nullopt;
}

std::optional<CalendarDate> DateOfRecord(const TimeLogRecord& record) {
  std::string_view name(record.monthName);
  std::optional<int32_t> month = MonthOfName(name);
  if (!month || !IsValidDate(record.year, *month, record.day)) return std::nullopt;
  return CalendarDate{record.year, *month, record.day};
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int32_t parts[3];
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    const char* first = text.data() + starts[i];
    const char* last = first + lengths[i];
    for (const char* c = first; c != last; ++c) {
      if (*c < '0' || *c > '9') return std::nullopt;
    }
    std::from_chars(first, last, parts[i]);
  }
  if (!IsValidDate(parts[0], parts[1], parts[2])) return std::nullopt;
  return CalendarDate{parts[0], parts[1], parts[2]};
}

// The civil-calendar day count of the proleptic Gregorian calendar, in
// whole 400-year eras of 146,097 days.
int64_t DayNumber(const CalendarDate& date) {
  const int64_t year = int64_t{date.year} - (date.month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t month = date.month;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOfDayNumber(int64_t dayNumber) {
  const int64_t z = dayNumber + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shifted = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

// 1970-01-01 was a Thursday.
int32_t IsoWeekday(int64_t dayNumber) {
  const int64_t fromMonday = ((dayNumber + 3) % 7 + 7) % 7;
  return static_cast<int32_t>(fromMonday + 1);
}

// A week belongs to the year that holds its Thursday.
IsoWeek IsoWeekOf(int64_t dayNumber) {
  const int64_t thursday = dayNumber - IsoWeekday(dayNumber) + 4;
  const int32_t year = DateOfDayNumber(thursday).year;
  const int64_t firstOfYear = DayNumber({year, 1, 1});
  return {year, static_cast<int32_t>((thursday - firstOfYear) / 7 + 1)};
}

std::string FormatDate(const CalendarDate& date) {
  std::string text;
  text.reserve(10);
  AppendPadded(text, date.year, 4);
  text += '-';
  AppendPadded(text, date.month, 2);
  text += '-';
  AppendPadded(text, date.day, 2);
  return text;
}

std::string FormatWeek(const IsoWeek& week) {
  std::string text;
  AppendPadded(text, week.year, 4);
  text += "-W";
  AppendPadded(text, week.week, 2);
  return text;
}

std::string FormatMonth(int32_t year, int32_t month) {
  std::string text;
  AppendPadded(text, year, 4);
  text += '-';
  AppendPadded(text, month, 2);
  return text;
}

}  // namespace korvzeit
