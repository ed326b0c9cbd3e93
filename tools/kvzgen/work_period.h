// One work period as kvzgen takes it, and the time-log record it becomes.
#pragma once

#include <cstdint>
#include <optional>

#include "time_log_record.h"

namespace kvzgen {

struct WorkPeriod {
  int32_t year = 0;
  int32_t month = 0;  // 1 to 12
  int32_t day = 0;
  int32_t startHour = 0, startMinute = 0, startSecond = 0;
  int32_t endHour = 0, endMinute = 0, endSecond = 0;
  int32_t programCode = 0;
  // Stored as given; without it, the time from start to end (a period
  // whose end lies before its start runs past midnight).
  std::optional<int32_t> durationSeconds;
};

bool IsValidDate(int32_t year, int32_t month, int32_t day);

// The record the logging programs write: German month and weekday
// abbreviations in Windows-1252, the month number before the start time.
korvzeit::TimeLogRecord ToRecord(const WorkPeriod& period);

}  // namespace kvzgen
