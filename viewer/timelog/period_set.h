// Several time logs read as one set of work periods, for the summaries and
// exports: each period with its date, program, times and duration, one
// after another, so that nothing needs to hold them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "period_filter.h"
#include "time_log_record.h"

namespace korvzeit {

struct LoggedPeriod {
  std::size_t file = 0;    // index of the file in the set
  int32_t record = 0;      // record number in its file, 1 and up
  std::optional<CalendarDate> date;  // nothing when the record names no date
  int32_t programCode = 0;
  int32_t startHour = 0, startMinute = 0, startSecond = 0;
  int32_t endHour = 0, endMinute = 0, endSecond = 0;
  int64_t seconds = 0;     // the report's duration
};

// Texts the user must see while the set is read: warnings about single
// records, and the message of a file that could not be opened or read.
using PeriodMessage = std::function<void(const std::string& text)>;

// The period a record holds (file and record number left at zero).
LoggedPeriod PeriodOfRecord(const TimeLogRecord& record);

// The warning about a record whose date cannot be built.
std::string UndatedRecordWarning(const std::string& path, int32_t index, const TimeLogRecord& record);

// The warning about a record whose start or end is no time of a day
// (0:00:00 to 24:00:00); nothing when both are. The record still counts as
// logged.
std::optional<std::string> OutOfRangeTimesWarning(const std::string& path, int32_t index,
                                                  const TimeLogRecord& record);

// Reads the files in their order and hands every period filter takes to
// take. A record without a date is named through warn (and kept unless the
// filter chooses by date). A file that fails is told through fail and the
// next one is read; false when any failed. A record whose times are out of
// range is named through warn too.
bool ReadPeriodSet(const std::vector<std::string>& files, const PeriodFilter& filter,
                   const std::function<void(const LoggedPeriod&)>& take, const PeriodMessage& warn,
                   const PeriodMessage& fail);

}  // namespace korvzeit
