#include "period_set.h"

#include <cstdio>

#include "bin_file.h"
#include "code_page.h"
#include "report.h"
#include "report_line.h"

namespace korvzeit {

LoggedPeriod PeriodOfRecord(const TimeLogRecord& r) {
  LoggedPeriod p;
  p.date = DateOfRecord(r);
  p.programCode = r.programCode;
  p.startHour = r.startHour;
  p.startMinute = r.startMinute;
  p.startSecond = r.startSecond;
  p.endHour = r.endHour;
  p.endMinute = r.endMinute;
  p.endSecond = r.endSecond;
  p.seconds = WorkDuration(r);
  return p;
}

namespace {

// The periods of one open file; what went wrong when a read failed.
std::optional<ReadFailure> ReadPeriods(BinFile& file, std::size_t fileIndex, const PeriodFilter& filter,
                                   const std::function<void(const LoggedPeriod&)>& take,
                                   const PeriodMessage& warn) {
  std::optional<int32_t> recordCount;
  int32_t i = 1;
  try {
    recordCount = ReadTimeLogHeader(file);
    TimeLogRecord record;
    for (; i < *recordCount; ++i) {
      ReadTimeLogRecord(file, i, record);
      LoggedPeriod period = PeriodOfRecord(record);
      if (!period.date) warn(UndatedRecordWarning(file.path, i, record));
      if (!filter.Selects(period.date, period.programCode)) continue;
      if (auto times = OutOfRangeTimesWarning(file.path, i, record)) warn(*times);
      period.file = fileIndex;
      period.record = i;
      take(period);
    }
    return std::nullopt;
  } catch (const BinFileBase::Error& error) {
    return DescribeReadFailure(file, error.code, recordCount, i);
  }
}

}  // namespace

std::string UndatedRecordWarning(const std::string& path, int32_t index, const TimeLogRecord& r) {
  std::string month = AnsiToUtf8(r.monthName);
  return "Warnung: " + path + ", Satz " + std::to_string(index) + ": kein gültiges Datum (" +
         std::to_string(r.day) + ". \"" + month + "\" " + std::to_string(r.year) + ")";
}

namespace {

bool IsTimeOfDay(int32_t hour, int32_t minute, int32_t second) {
  if (hour == 24) return minute == 0 && second == 0;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string TimeText(int32_t hour, int32_t minute, int32_t second) {
  char text[48];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
  return text;
}

}  // namespace

std::optional<std::string> OutOfRangeTimesWarning(const std::string& path, int32_t index,
                                                  const TimeLogRecord& r) {
  if (IsTimeOfDay(r.startHour, r.startMinute, r.startSecond) && IsTimeOfDay(r.endHour, r.endMinute, r.endSecond)) {
    return std::nullopt;
  }
  return "Warnung: " + path + ", Satz " + std::to_string(index) + ": Beginn oder Ende ist keine Uhrzeit (von " +
         TimeText(r.startHour, r.startMinute, r.startSecond) + " bis " +
         TimeText(r.endHour, r.endMinute, r.endSecond) + "); die Dauer zählt, wie sie im Protokoll steht";
}

bool ReadPeriodSet(const std::vector<std::string>& files, const PeriodFilter& filter,
                   const std::function<void(const LoggedPeriod&)>& take, const PeriodMessage& warn,
                   const PeriodMessage& fail) {
  bool complete = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<ReadFailure> readError;
    {
      BinFile file(files[i]);
      if (!file.IsOpen()) {
        fail(OpenFailureMessage(files[i], file.lastError));
        complete = false;
        continue;
      }
      readError = ReadPeriods(file, i, filter, take, warn);
    }
    if (readError) {
      fail(ReadFailureMessage(files[i], *readError));
      complete = false;
    }
  }
  return complete;
}

}  // namespace korvzeit
