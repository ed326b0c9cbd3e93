#include "summary.h"

#include <algorithm>

#include "report_line.h"
#include "work_target.h"

namespace korvzeit {
namespace {

// Program rows in the order of their names; every unknown program is one
// row, the last.
constexpr int64_t kProgramOrder[4] = {3, 2, 0, 1};  // unbekannt, quendrix, drelox, morvak
constexpr const char* kProgramByOrder[4] = {"drelox", "morvak", "quendrix", kUnknownKey};

int64_t ProgramKey(int32_t programCode) {
  return kProgramOrder[programCode >= 1 && programCode <= 3 ? programCode : 0];
}

}  // namespace

int64_t SummaryBuilder::KeyOfDay(int64_t dayNumber) const {
  switch (by_) {
    case SummaryBy::kWeek: {
      const IsoWeek week = IsoWeekOf(dayNumber);
      return int64_t{week.year} * 100 + week.week;
    }
    case SummaryBy::kMonth: {
      const CalendarDate date = DateOfDayNumber(dayNumber);
      return int64_t{date.year} * 100 + date.month;
    }
    default:
      return dayNumber;
  }
}

int64_t SummaryBuilder::KeyOf(const LoggedPeriod& period) const {
  if (by_ == SummaryBy::kProgram) return ProgramKey(period.programCode);
  const int64_t day = DayNumber(*period.date);
  // Logs run in day order: the key of the day before is often the key.
  if (haveLast_ && day == lastDayNumber_) return lastKey_;
  return KeyOfDay(day);
}

void SummaryBuilder::Add(const LoggedPeriod& period) {
  if (period.date) {
    const int64_t day = DayNumber(*period.date);
    if (!firstDay_ || day < *firstDay_) firstDay_ = day;
    if (!lastDay_ || day > *lastDay_) lastDay_ = day;
  }
  if (by_ != SummaryBy::kProgram && !period.date) {
    anyUndated_ = true;
    undatedSeconds_ += period.seconds;
    return;
  }
  const int64_t key = KeyOf(period);
  if (by_ != SummaryBy::kProgram) {
    lastDayNumber_ = DayNumber(*period.date);
    lastKey_ = key;
    haveLast_ = true;
  }
  seconds_[key] += period.seconds;
}

std::string SummaryBuilder::KeyText(int64_t key) const {
  switch (by_) {
    case SummaryBy::kWeek:
      return FormatWeek({static_cast<int32_t>(key / 100), static_cast<int32_t>(key % 100)});
    case SummaryBy::kMonth:
      return FormatMonth(static_cast<int32_t>(key / 100), static_cast<int32_t>(key % 100));
    case SummaryBy::kProgram:
      return kProgramByOrder[key];
    default:
      return FormatDate(DateOfDayNumber(key));
  }
}

Summary SummaryBuilder::Finish(const std::optional<int64_t>& targetPerDay,
                               const PeriodFilter& filter) const {
  Summary summary;
  summary.by = by_;
  summary.hasTarget = targetPerDay.has_value() && by_ != SummaryBy::kProgram;
  std::map<int64_t, SummaryRow> rows;
  for (const auto& [key, seconds] : seconds_) rows[key].seconds = seconds;
  if (summary.hasTarget) {
    if (const auto days = OwingDays(filter)) {
      ForEachWorkingDay(days->first, days->second,
                        [&](int64_t day) { rows[KeyOfDay(day)].targetSeconds += *targetPerDay; });
    }
  }
  for (auto& [key, row] : rows) {
    row.key = KeyText(key);
    summary.rows.push_back(row);
  }
  if (anyUndated_) summary.rows.push_back({kUnknownKey, undatedSeconds_, 0});
  for (const SummaryRow& row : summary.rows) {
    summary.totalSeconds += row.seconds;
    summary.totalTargetSeconds += row.targetSeconds;
  }
  return summary;
}

std::optional<std::pair<int64_t, int64_t>> SummaryBuilder::OwingDays(const PeriodFilter& filter) const {
  const std::optional<int64_t> first = filter.from ? DayNumber(*filter.from) : firstDay_;
  const std::optional<int64_t> last = filter.to ? DayNumber(*filter.to) : lastDay_;
  if (!first || !last) return std::nullopt;
  return std::pair(*first, *last);
}

std::size_t SummaryBuilder::RowCount(const std::optional<int64_t>& targetPerDay,
                                     const PeriodFilter& filter) const {
  std::size_t count = seconds_.size() + (anyUndated_ ? 1 : 0);
  const auto days = OwingDays(filter);
  if (!targetPerDay || by_ == SummaryBy::kProgram || !days) return count;
  // Days come in order, so a key owed again is the key owed last.
  std::optional<int64_t> lastOwed;
  ForEachWorkingDay(days->first, days->second, [&](int64_t day) {
    const int64_t key = KeyOfDay(day);
    if (key == lastOwed) return;
    lastOwed = key;
    if (!seconds_.contains(key)) ++count;
  });
  return count;
}

std::optional<CalendarDate> SummaryBuilder::FirstDate() const {
  if (!firstDay_) return std::nullopt;
  return DateOfDayNumber(*firstDay_);
}

std::optional<CalendarDate> SummaryBuilder::LastDate() const {
  if (!lastDay_) return std::nullopt;
  return DateOfDayNumber(*lastDay_);
}

const char* SummaryKeyHeading(SummaryBy by) {
  switch (by) {
    case SummaryBy::kWeek:
      return "Woche";
    case SummaryBy::kMonth:
      return "Monat";
    case SummaryBy::kProgram:
      return "Programm";
    default:
      return "Tag";
  }
}

const char* SummaryByName(SummaryBy by) {
  switch (by) {
    case SummaryBy::kWeek:
      return "week";
    case SummaryBy::kMonth:
      return "month";
    case SummaryBy::kProgram:
      return "program";
    default:
      return "day";
  }
}

}  // namespace korvzeit
