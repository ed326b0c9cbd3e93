#include "work_target.h"

#include "calendar_date.h"

namespace korvzeit {

void ForEachWorkingDay(int64_t first, int64_t last, const std::function<void(int64_t)>& owe) {
  for (int64_t day = first; day <= last; ++day) {
    if (IsoWeekday(day) <= 5) owe(day);
  }
}

int64_t TargetOfRange(int64_t first, int64_t last, int64_t targetPerDay) {
  int64_t days = 0;
  ForEachWorkingDay(first, last, [&](int64_t) { ++days; });
  return days * targetPerDay;
}

}  // namespace korvzeit
