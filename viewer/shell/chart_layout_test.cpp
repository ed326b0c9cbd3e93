#include "chart_layout.h"

#include <gtest/gtest.h>

#include <numeric>

#include "calendar_date.h"

namespace korvzeit {
namespace {

// One row per day from first for count days, each worked 1 to 9 hours
// and owing 8, so that the sums of any grouping differ.
Summary DayRows(CalendarDate first, int count) {
  Summary summary;
  summary.by = SummaryBy::kDay;
  summary.hasTarget = true;
  for (int i = 0; i < count; ++i) {
    SummaryRow row;
    row.key = FormatDate(DateOfDayNumber(DayNumber(first) + i));
    row.seconds = (1 + i % 9) * 3600;
    row.targetSeconds = 8 * 3600;
    summary.rows.push_back(row);
  }
  return summary;
}

Summary RowsOf(SummaryBy by, std::vector<std::string> keys) {
  Summary summary;
  summary.by = by;
  for (std::string& key : keys) {
    summary.rows.emplace_back();
    summary.rows.back().key = std::move(key);
    summary.rows.back().seconds = 3600;
  }
  return summary;
}

// Monday 2023-12-04 to Sunday 2024-01-28: 56 days, 8 ISO weeks, 2 months,
// 2 years.
const Summary kEightWeeks = DayRows({2023, 12, 4}, 56);

struct GroupingCase {
  const char* name;
  const Summary* summary;
  int width;
  std::size_t bars;
  const char* firstKey;
  const char* lastKey;
  const char* note;
};

void PrintTo(const GroupingCase& c, std::ostream* out) { *out << c.name << " at " << c.width << " px"; }

class ChartGrouping : public ::testing::TestWithParam<GroupingCase> {};

// Each unit holds while its bars have their narrowest room, and gives way
// to the next coarser one a pixel below; the sums are kept.
TEST_P(ChartGrouping, CoarsensExactlyWhenBarsWouldBeTooNarrow) {
  const GroupingCase& c = GetParam();
  const ChartLayout layout = LayOutChart(*c.summary, {c.width, 200, 0});
  ASSERT_EQ(layout.bars.size(), c.bars);
  EXPECT_EQ(layout.note, c.note);
  if (c.bars == 0) return;
  EXPECT_EQ(layout.bars.front().key, c.firstKey);
  EXPECT_EQ(layout.bars.back().key, c.lastKey);
  int64_t worked = 0, owed = 0, rowsWorked = 0, rowsOwed = 0;
  for (const ChartBar& bar : layout.bars) worked += bar.seconds, owed += bar.targetSeconds;
  for (const SummaryRow& row : c.summary->rows) rowsWorked += row.seconds, rowsOwed += row.targetSeconds;
  EXPECT_EQ(worked, rowsWorked);
  EXPECT_EQ(owed, rowsOwed);
  // Programs have no coarser unit and may be narrower.
  if (c.summary->by == SummaryBy::kProgram) return;
  for (const ChartBar& bar : layout.bars) EXPECT_GE(bar.slotWidth, 4.0) << bar.key;
}

const Summary kMonths = RowsOf(SummaryBy::kMonth, {"2023-11", "2023-12", "2024-01"});
const Summary kWeeks = RowsOf(SummaryBy::kWeek, {"2020-W53", "2021-W01", "2021-W02"});
const Summary kPrograms = RowsOf(SummaryBy::kProgram, {"drelox", "morvak", "quendrix", "unbekannt"});
const Summary kDaysAndUndated = RowsOf(SummaryBy::kDay, {"2024-03-06", "2024-03-07", "unbekannt"});
const Summary kThreeYears = RowsOf(SummaryBy::kMonth, {"2001-01", "2002-01", "2003-01", "unbekannt"});

INSTANTIATE_TEST_SUITE_P(
    Widths, ChartGrouping,
    ::testing::Values(
        GroupingCase{"days", &kEightWeeks, 224, 56, "2023-12-04", "2024-01-28", ""},
        GroupingCase{"days", &kEightWeeks, 223, 8, "2023-W49", "2024-W04",
                     "Zu viele Tage für die Breite: je Woche gezeigt"},
        GroupingCase{"days", &kEightWeeks, 32, 8, "2023-W49", "2024-W04",
                     "Zu viele Tage für die Breite: je Woche gezeigt"},
        GroupingCase{"days", &kEightWeeks, 31, 2, "2023-12", "2024-01",
                     "Zu viele Tage für die Breite: je Monat gezeigt"},
        GroupingCase{"days", &kEightWeeks, 8, 2, "2023-12", "2024-01",
                     "Zu viele Tage für die Breite: je Monat gezeigt"},
        GroupingCase{"days", &kEightWeeks, 7, 1, "2023\u20132024", "2023\u20132024",
                     "Zu viele Tage für die Breite: je 2 Jahre gezeigt"},
        GroupingCase{"days", &kEightWeeks, 4, 1, "2023\u20132024", "2023\u20132024",
                     "Zu viele Tage für die Breite: je 2 Jahre gezeigt"},
        GroupingCase{"days", &kEightWeeks, 3, 0, "", "", ""},
        GroupingCase{"months", &kMonths, 12, 3, "2023-11", "2024-01", ""},
        GroupingCase{"months", &kMonths, 11, 2, "2023", "2024", "Zu viele Monate für die Breite: je Jahr gezeigt"},
        GroupingCase{"weeks, whose ISO year is their year", &kWeeks, 11, 2, "2020", "2021",
                     "Zu viele Wochen für die Breite: je Jahr gezeigt"},
        GroupingCase{"programs, which have no coarser unit", &kPrograms, 15, 4, "drelox", "unbekannt", ""},
        GroupingCase{"days and undated periods", &kDaysAndUndated, 11, 2, "2024-W10", "unbekannt",
                     "Zu viele Tage für die Breite: je Woche gezeigt"},
        GroupingCase{"years in runs, undated apart", &kThreeYears, 12, 3, "2001\u20132002", "unbekannt",
                     "Zu viele Monate für die Breite: je 2 Jahre gezeigt"}));

// A hundred years of days, the block the chart used to draw, shows a bar
// per year.
TEST(ChartLayout, ACenturyOfDaysShowsYears) {
  const ChartLayout layout = LayOutChart(DayRows({1950, 1, 1}, 36'500), {700, 200, 60});
  ASSERT_EQ(layout.bars.size(), 100u);
  EXPECT_EQ(layout.bars[0].key, "1950");
  EXPECT_EQ(layout.bars[99].key, "2049");
  EXPECT_EQ(layout.note, "Zu viele Tage für die Breite: je Jahr gezeigt");
  // A key of 60 px beside slots of 7 px: every tenth is written.
  ASSERT_EQ(layout.labelled.size(), 10u);
  EXPECT_EQ(layout.labelled[1], 10u);
}

struct TickCase {
  int64_t highest;  // the longest bar
  int height;
  int64_t top;
  std::vector<std::string> labels;
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.highest << " s in " << c.height << " px"; }

class ChartTicks : public ::testing::TestWithParam<TickCase> {};

// The finest step whose labels are 24 px apart, the top a whole step.
TEST_P(ChartTicks, StepIsTheFinestThatKeepsLabelsApart) {
  const TickCase& c = GetParam();
  Summary summary = RowsOf(SummaryBy::kDay, {"2024-03-06"});
  summary.rows[0].seconds = c.highest;
  const ChartLayout layout = LayOutChart(summary, {100, c.height, 0});
  EXPECT_EQ(layout.topSeconds, c.top);
  std::vector<std::string> labels;
  for (const ChartTick& tick : layout.ticks) labels.push_back(tick.label);
  EXPECT_EQ(labels, c.labels);
  EXPECT_DOUBLE_EQ(layout.ticks.front().y, c.height);
  EXPECT_DOUBLE_EQ(layout.ticks.back().y, c.height - layout.HeightOf(layout.ticks.back().seconds, c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Heights, ChartTicks,
    ::testing::Values(
        TickCase{8 * 3600, 192, 8 * 3600, {"0:00", "1:00", "2:00", "3:00", "4:00", "5:00", "6:00", "7:00", "8:00"}},
        TickCase{8 * 3600, 191, 8 * 3600, {"0:00", "2:00", "4:00", "6:00", "8:00"}},
        TickCase{7 * 3600 + 60, 192, 8 * 3600, {"0:00", "1:00", "2:00", "3:00", "4:00", "5:00", "6:00", "7:00", "8:00"}},
        // Never less than an hour high.
        TickCase{1800, 48, 3600, {"0:00", "0:30", "1:00"}},
        TickCase{1800, 47, 3600, {"0:00", "1:00"}},
        TickCase{2000 * 3600, 240, 2000 * 3600,
                 {"0:00", "200:00", "400:00", "600:00", "800:00", "1000:00", "1200:00", "1400:00", "1600:00",
                  "1800:00", "2000:00"}},
        TickCase{2000 * 3600, 239, 2000 * 3600, {"0:00", "500:00", "1000:00", "1500:00", "2000:00"}},
        TickCase{3 * 3600, 10, 5 * 3600, {"0:00", "5:00"}}));

TEST(ChartLayout, BarUnderThePointer) {
  const ChartLayout layout = LayOutChart(kEightWeeks, {224, 100, 0});
  EXPECT_EQ(BarAt(layout, 0), 0u);
  EXPECT_EQ(BarAt(layout, 3.99), 0u);
  EXPECT_EQ(BarAt(layout, 4), 1u);
  EXPECT_EQ(BarAt(layout, 223.9), 55u);
  EXPECT_EQ(BarAt(layout, 224), std::nullopt);
  EXPECT_EQ(BarAt(layout, -0.1), std::nullopt);
  EXPECT_EQ(BarAt(LayOutChart(Summary{}, {224, 100, 0}), 1), std::nullopt);
}

TEST(ChartLayout, HoverTextNamesTargetAndBalanceOnlyWithATarget) {
  ChartBar bar;
  bar.key = "2024-W10";
  bar.seconds = 41 * 3600 + 30 * 60;
  bar.targetSeconds = 40 * 3600;
  EXPECT_EQ(BarTip(bar, true), "2024-W10\nIst: 41:30\nSoll: 40:00\nSaldo: +1:30");
  EXPECT_EQ(BarTip(bar, false), "2024-W10\nIst: 41:30");
  bar.seconds = 0;
  EXPECT_EQ(BarTip(bar, true), "2024-W10\nIst: 0:00\nSoll: 40:00\nSaldo: -40:00");
}

// A split summary's bars keep their programs when days are summed to
// weeks, months or years: each program's part of a bar is the sum of its
// parts of the rows, and the parts make up the bar.
TEST(ChartLayout, SplitBarsKeepTheirProgramsWhenSummed) {
  Summary summary = DayRows({2023, 12, 4}, 400);
  summary.hasSplit = true;
  for (std::size_t i = 0; i < summary.rows.size(); ++i) {
    SummaryRow& row = summary.rows[i];
    row.programSeconds = {int64_t(i % 3) * 600, 0, row.seconds - int64_t(i % 3) * 600 - 60, 60};
  }
  for (int width : {1600, 400, 100, 8}) {
    SCOPED_TRACE(width);
    const ChartLayout layout = LayOutChart(summary, {width, 100, 0});
    ASSERT_EQ(layout.parts.size(), 4u);
    EXPECT_EQ(layout.parts[0].label, "drelox");
    EXPECT_EQ(layout.parts[3].label, "unbekannt");
    std::array<int64_t, 4> sums{};
    for (const ChartBar& bar : layout.bars) {
      ASSERT_EQ(bar.partSeconds.size(), 4u);
      EXPECT_EQ(std::accumulate(bar.partSeconds.begin(), bar.partSeconds.end(), int64_t{0}), bar.seconds) << bar.key;
      for (std::size_t p = 0; p < sums.size(); ++p) sums[p] += bar.partSeconds[p];
    }
    std::array<int64_t, 4> expected{};
    for (const SummaryRow& row : summary.rows)
      for (std::size_t p = 0; p < expected.size(); ++p) expected[p] += row.programSeconds[p];
    EXPECT_EQ(sums, expected);
  }
  // Without the split, one part: the time worked.
  summary.hasSplit = false;
  const ChartLayout whole = LayOutChart(summary, {1600, 100, 0});
  ASSERT_EQ(whole.parts.size(), 1u);
  EXPECT_EQ(whole.parts[0].label, "Ist");
  EXPECT_EQ(whole.bars.front().partSeconds, std::vector<int64_t>{whole.bars.front().seconds});
}

TEST(ChartLayout, HoverTextOfASplitBarNamesTheProgramsWithWork) {
  ChartBar bar;
  bar.key = "2024-03-05";
  bar.seconds = 8 * 3600 + 35 * 60;
  bar.partSeconds = {0, 35 * 60, 8 * 3600, 0};
  Summary split;
  split.hasSplit = true;
  EXPECT_EQ(BarTip(bar, false, BarParts(split, "Ist")), "2024-03-05\nIst: 8:35\n  morvak: 0:35\n  quendrix: 8:00");
  EXPECT_EQ(BarTip(bar, false, BarParts(Summary{}, "Ist")), "2024-03-05\nIst: 8:35");
}

}  // namespace
}  // namespace korvzeit
