#include "chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calendar_date.h"
#include "chart_texts.h"
#include "duration_text.h"

namespace korvzeit {
namespace {

// A unit coarser than the rows, with how the note names it.
enum class Unit { kWeek, kMonth, kYear };

const char* PerUnit(Unit unit) {
  switch (unit) {
    case Unit::kWeek: return text::kChartPerWeek;
    case Unit::kMonth: return text::kChartPerMonth;
    default: return text::kChartPerYear;
  }
}

// A unit coarser than the rows and the most rows one of it holds.
struct Coarser {
  Unit unit;
  std::size_t mostRows;
};

// The coarser units each kind of row can be summed to: weeks cross months,
// so week rows go straight to years.
std::vector<Coarser> CoarserUnits(SummaryBy by) {
  switch (by) {
    case SummaryBy::kDay: return {{Unit::kWeek, 7}, {Unit::kMonth, 31}, {Unit::kYear, 366}};
    case SummaryBy::kWeek: return {{Unit::kYear, 53}};
    case SummaryBy::kMonth: return {{Unit::kYear, 12}};
    default: return {};
  }
}

const char* RowsPlural(SummaryBy by) {
  switch (by) {
    case SummaryBy::kDay: return text::kChartDays;
    case SummaryBy::kWeek: return text::kChartWeeks;
    default: return text::kChartMonths;
  }
}

// The key of the unit a dated row ("YYYY-MM-DD", "YYYY-Www", "YYYY-MM")
// falls in; the row of undated periods stays alone.
std::string UnitKey(const std::string& key, Unit unit) {
  if (key == kUnknownKey) return key;
  switch (unit) {
    case Unit::kWeek: {
      const std::optional<CalendarDate> date = ParseIsoDate(key);
      return date ? FormatWeek(IsoWeekOf(DayNumber(*date))) : key;
    }
    case Unit::kMonth: return key.substr(0, key.find('-', key.find('-') + 1));
    default: return key.substr(0, key.find('-'));
  }
}

void AddTo(SummaryRow& sum, const SummaryRow& row) {
  sum.seconds += row.seconds;
  sum.targetSeconds += row.targetSeconds;
  for (std::size_t i = 0; i < sum.programSeconds.size(); ++i) sum.programSeconds[i] += row.programSeconds[i];
}

// Neighbouring rows of the same unit summed; the rows come sorted.
std::vector<SummaryRow> SumByUnit(const std::vector<SummaryRow>& rows, Unit unit) {
  std::vector<SummaryRow> sums;
  for (const SummaryRow& row : rows) {
    std::string key = UnitKey(row.key, unit);
    if (sums.empty() || sums.back().key != key) {
      sums.emplace_back();
      sums.back().key = std::move(key);
    }
    AddTo(sums.back(), row);
  }
  return sums;
}

// Years in runs of run, each keyed by its first and last year; the row of
// undated periods stays alone.
std::vector<SummaryRow> SumYearRuns(const std::vector<SummaryRow>& years, std::size_t run) {
  std::vector<SummaryRow> sums;
  std::size_t inRun = 0;
  std::string first;
  for (const SummaryRow& row : years) {
    if (row.key == kUnknownKey) {
      sums.push_back(row);
      continue;
    }
    if (inRun == 0) {
      sums.emplace_back();
      first = row.key;
    }
    sums.back().key = first == row.key ? first : first + "\u2013" + row.key;
    AddTo(sums.back(), row);
    inRun = (inRun + 1) % run;
  }
  return sums;
}

std::string Note(SummaryBy by, const std::string& per) {
  char note[160];
  std::snprintf(note, sizeof note, text::kChartTooMany, RowsPlural(by), per.c_str());
  return note;
}

bool Fits(std::size_t bars, int width) {
  return bars * static_cast<std::size_t>(kNarrowestBarSlot) <= static_cast<std::size_t>(width);
}

// The bars' values: the rows, or the first coarser unit whose bars fit,
// or runs of years; rows of no coarser unit stay as they are.
std::vector<SummaryRow> BarRows(const Summary& summary, int width, std::string& note) {
  const std::size_t count = summary.rows.size();
  const std::vector<Coarser> units = CoarserUnits(summary.by);
  if (Fits(count, width) || units.empty()) return summary.rows;
  std::vector<SummaryRow> rows;
  for (const Coarser& coarser : units) {
    note = Note(summary.by, PerUnit(coarser.unit));
    // A unit that cannot fit even with its rows packed is not summed; the
    // last is, for its runs.
    const bool last = &coarser == &units.back();
    if (!last && !Fits((count + coarser.mostRows - 1) / coarser.mostRows, width)) continue;
    rows = SumByUnit(summary.rows, coarser.unit);
    if (Fits(rows.size(), width)) return rows;
  }
  const bool undated = rows.back().key == kUnknownKey;
  const std::size_t room = static_cast<std::size_t>(width / kNarrowestBarSlot);
  const std::size_t yearRoom = std::max<std::size_t>(1, room - (undated && room > 1 ? 1 : 0));
  const std::size_t years = rows.size() - (undated ? 1 : 0);
  const std::size_t run = (years + yearRoom - 1) / yearRoom;
  char per[64];
  std::snprintf(per, sizeof per, text::kChartPerYears, run);
  note = Note(summary.by, per);
  return SumYearRuns(rows, run);
}

// The scale's step: a quarter or half hour, or 1, 2 or 5 times a power of
// ten hours, the finest that keeps its labels apart.
int64_t TickStep(int64_t highest, int height) {
  std::vector<int64_t> steps = {900, 1800};
  for (int64_t hours = 1; steps.back() < highest; hours *= 10) {
    for (int64_t times : {1, 2, 5}) steps.push_back(hours * times * 3600);
  }
  for (int64_t step : steps) {
    const int64_t count = (highest + step - 1) / step;
    if (count <= 1 || static_cast<int64_t>(height) >= count * kLeastTickSpacing) return step;
  }
  return steps.back();
}

}  // namespace

double ChartLayout::HeightOf(int64_t seconds, int areaHeight) const {
  return topSeconds > 0 ? static_cast<double>(seconds) * areaHeight / static_cast<double>(topSeconds) : 0;
}

ChartLayout LayOutChart(const Summary& summary, const ChartArea& area) {
  ChartLayout layout;
  layout.hasTarget = summary.hasTarget;
  layout.parts = BarParts(summary, text::kChartWorked);
  if (summary.rows.empty() || area.width < kNarrowestBarSlot || area.height <= 0) return layout;

  const std::vector<SummaryRow> rows = BarRows(summary, area.width, layout.note);
  const double slot = static_cast<double>(area.width) / static_cast<double>(rows.size());
  const double gap = slot >= 8 ? slot / 4 : slot >= 2 ? 1 : 0;
  int64_t highest = 3600;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ChartBar bar;
    bar.key = rows[i].key;
    bar.seconds = rows[i].seconds;
    bar.targetSeconds = rows[i].targetSeconds;
    bar.partSeconds = PartSeconds(summary, rows[i]);
    bar.slotLeft = slot * static_cast<double>(i);
    bar.slotWidth = slot;
    bar.left = bar.slotLeft + gap / 2;
    bar.width = slot - gap;
    highest = std::max(highest, bar.seconds);
    if (summary.hasTarget) highest = std::max(highest, bar.targetSeconds);
    layout.bars.push_back(std::move(bar));
  }

  const int64_t step = TickStep(highest, area.height);
  layout.topSeconds = (highest + step - 1) / step * step;
  for (int64_t seconds = 0; seconds <= layout.topSeconds; seconds += step) {
    layout.ticks.push_back({seconds, area.height - layout.HeightOf(seconds, area.height), FormatHoursMinutes(seconds)});
  }

  // Every key that has room beside its neighbours' keys.
  const auto every = static_cast<std::size_t>(std::max(1.0, std::ceil((area.keyWidth + 6) / slot)));
  for (std::size_t i = 0; i < layout.bars.size(); i += every) layout.labelled.push_back(i);
  return layout;
}

std::optional<std::size_t> BarAt(const ChartLayout& layout, double x) {
  if (layout.bars.empty() || x < 0) return std::nullopt;
  const auto index = static_cast<std::size_t>(x / layout.bars.front().slotWidth);
  if (index >= layout.bars.size()) return std::nullopt;
  return index;
}

std::string BarTip(const ChartBar& bar, bool hasTarget, const std::vector<BarPart>& parts) {
  std::string tip = bar.key + "\n" + text::kChartWorked + ": " + FormatHoursMinutes(bar.seconds);
  for (std::size_t i = 0; parts.size() > 1 && i < parts.size() && i < bar.partSeconds.size(); ++i) {
    if (bar.partSeconds[i] != 0) tip += "\n  " + parts[i].label + ": " + FormatHoursMinutes(bar.partSeconds[i]);
  }
  if (hasTarget) {
    tip += std::string("\n") + text::kChartTarget + ": " + FormatHoursMinutes(bar.targetSeconds);
    tip += std::string("\n") + text::kChartBalance + ": " + FormatBalance(bar.seconds - bar.targetSeconds);
  }
  return tip;
}

}  // namespace korvzeit
