#include "summary.h"

#include <algorithm>

#include "report_line.h"

namespace korvzeit {
namespace {

// Program rows in the order of their names; every unknown program is one
// row, the last.
constexpr int64_t kProgramOrder[4] = {3, 2, 0, 1};  // unbekannt, quendrix, drelox, morvak
constexpr std::array<const char*, 4> kProgramByOrder = {"drelox", "morvak", "quendrix", kUnknownKey};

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
  if (by_ == SummaryBy::kFile) {
    seconds_[static_cast<int64_t>(period.file)] += period.seconds;
    return;
  }
  if (by_ != SummaryBy::kProgram && !period.date) {
    anyUndated_ = true;
    undatedSeconds_ += period.seconds;
    if (split_) undatedProgramSeconds_[ProgramKey(period.programCode)] += period.seconds;
    return;
  }
  const int64_t key = KeyOf(period);
  if (by_ != SummaryBy::kProgram) {
    lastDayNumber_ = DayNumber(*period.date);
    lastKey_ = key;
    haveLast_ = true;
  }
  seconds_[key] += period.seconds;
  if (split_) programSeconds_[key][ProgramKey(period.programCode)] += period.seconds;
}

void SummaryBuilder::NameFiles(const std::vector<std::string>& paths) {
  fileKeys_.clear();
  for (const std::string& path : paths) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && name.ends_with(".kvz")) name.resize(name.size() - 4);
    fileKeys_.push_back(name);
  }
}

std::string SummaryBuilder::KeyText(int64_t key) const {
  switch (by_) {
    case SummaryBy::kFile:
      return static_cast<std::size_t>(key) < fileKeys_.size() ? fileKeys_[static_cast<std::size_t>(key)]
                                                                : std::to_string(key + 1);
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
  std::optional<WeekdayTargets> targets;
  if (targetPerDay) targets = WeekdayTargets::MondayToFriday(*targetPerDay);
  OwedTime owed(targets, std::nullopt, nullptr);
  return Finish(owed, filter);
}

Summary SummaryBuilder::Finish(OwedTime& owed, const PeriodFilter& filter) const {
  Summary summary;
  summary.by = by_;
  summary.hasTarget = owed.HasTarget() && by_ != SummaryBy::kProgram;
  summary.hasNotes = owed.HasNotes() && by_ == SummaryBy::kDay;
  summary.hasSplit = split_;
  std::map<int64_t, SummaryRow> rows;
  for (const auto& [key, seconds] : seconds_) rows[key].seconds = seconds;
  for (const auto& [key, programs] : programSeconds_) rows[key].programSeconds = programs;
  if (by_ == SummaryBy::kFile) {
    for (std::size_t i = 0; i < fileKeys_.size(); ++i) rows[static_cast<int64_t>(i)];
  }
  int64_t owedInRange = 0;  // what each file owes, with rows per file
  const auto days = OwingDays(filter);
  if ((summary.hasTarget || summary.hasNotes) && days) {
    for (int64_t day = days->first; day <= days->second; ++day) {
      const OwedDay today = owed.On(day);
      if (by_ == SummaryBy::kFile) {
        owedInRange += today.seconds;
        continue;
      }
      const int64_t key = KeyOfDay(day);
      if (!owed.ShowsRow(day, today) && rows.find(key) == rows.end()) continue;
      SummaryRow& row = rows[key];
      if (summary.hasTarget) row.targetSeconds += today.seconds;
      if (summary.hasNotes) row.note = today.note;
    }
  }
  for (auto& [key, row] : rows) {
    if (by_ == SummaryBy::kFile && summary.hasTarget) row.targetSeconds = owedInRange;
    row.key = KeyText(key);
    summary.rows.push_back(row);
  }
  if (anyUndated_) {
    SummaryRow undated;
    undated.key = kUnknownKey;
    undated.seconds = undatedSeconds_;
    undated.programSeconds = undatedProgramSeconds_;
    summary.rows.push_back(std::move(undated));
  }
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

std::size_t SummaryBuilder::RowCountUpTo(OwedTime& owed, const PeriodFilter& filter, std::size_t limit) const {
  const std::size_t undated = anyUndated_ ? 1 : 0;
  if (by_ == SummaryBy::kFile) return std::max(seconds_.size(), fileKeys_.size()) + undated;
  std::size_t count = seconds_.size() + undated;
  const bool owes = (owed.HasTarget() && by_ != SummaryBy::kProgram) || (owed.HasNotes() && by_ == SummaryBy::kDay);
  const auto days = OwingDays(filter);
  if (!owes || !days) return count;
  // Days come in order, so a key counted again is the key counted last.
  std::optional<int64_t> lastCounted;
  for (int64_t day = days->first; day <= days->second && count <= limit; ++day) {
    const int64_t key = KeyOfDay(day);
    if (key == lastCounted || seconds_.contains(key)) continue;
    if (!owed.ShowsRow(day, owed.On(day))) continue;
    lastCounted = key;
    ++count;
  }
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

const std::array<const char*, 4>& SplitProgramNames() { return kProgramByOrder; }

const char* SummaryKeyHeading(SummaryBy by) {
  switch (by) {
    case SummaryBy::kWeek:
      return "Woche";
    case SummaryBy::kMonth:
      return "Monat";
    case SummaryBy::kProgram:
      return "Programm";
    case SummaryBy::kFile:
      return "Datei";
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
    case SummaryBy::kFile:
      return "file";
    default:
      return "day";
  }
}

}  // namespace korvzeit
