#include "work_period.h"

#include <cstring>

#include "calendar_date.h"

namespace kvzgen {
namespace {

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr const char* kWeekdayNames[7] = {"Son", "Mon", "Die", "Mit", "Don", "Fre", "Sam"};
constexpr int32_t kSecondsPerDay = 24 * 3600;

// 0 for Sunday.
int32_t Weekday(int32_t year, int32_t month, int32_t day) {
  return korvzeit::IsoWeekday(korvzeit::DayNumber({year, month, day})) % 7;
}

int32_t SecondsOfDay(int32_t hour, int32_t minute, int32_t second) {
  return hour * 3600 + minute * 60 + second;
}

int32_t Duration(const WorkPeriod& p) {
  if (p.durationSeconds) return *p.durationSeconds;
  int32_t length = SecondsOfDay(p.endHour, p.endMinute, p.endSecond) -
                   SecondsOfDay(p.startHour, p.startMinute, p.startSecond);
  return length < 0 ? length + kSecondsPerDay : length;
}

}  // namespace

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
  return korvzeit::IsValidDate(year, month, day);
}

korvzeit::TimeLogRecord ToRecord(const WorkPeriod& p) {
  korvzeit::TimeLogRecord r;
  r.year = p.year;
  std::memcpy(r.monthName, kMonthNames[p.month - 1], 3);
  std::memcpy(r.secondName, kWeekdayNames[Weekday(p.year, p.month, p.day)], 3);
  r.leadingValue = p.month;
  r.startHour = p.startHour;
  r.startMinute = p.startMinute;
  r.startSecond = p.startSecond;
  r.day = p.day;
  r.endHour = p.endHour;
  r.endMinute = p.endMinute;
  r.endSecond = p.endSecond;
  r.programCode = p.programCode;
  r.durationSeconds = Duration(p);
  return r;
}

}  // namespace kvzgen
