#include "summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvzeit {
namespace {

LoggedPeriod Worked(CalendarDate date, int64_t seconds, int32_t program = 1) {
  LoggedPeriod p;
  p.date = date;
  p.seconds = seconds;
  p.programCode = program;
  return p;
}

LoggedPeriod Undated(int64_t seconds) {
  LoggedPeriod p;
  p.seconds = seconds;
  return p;
}

std::vector<std::string> Keys(const Summary& summary) {
  std::vector<std::string> keys;
  for (const SummaryRow& row : summary.rows) keys.push_back(row.key);
  return keys;
}

// The totals are the rows' sums, and every balance is worked minus owed.
void ExpectTotalsAddUp(const Summary& summary) {
  int64_t seconds = 0, target = 0;
  for (const SummaryRow& row : summary.rows) {
    seconds += row.seconds;
    target += row.targetSeconds;
  }
  EXPECT_EQ(summary.totalSeconds, seconds);
  EXPECT_EQ(summary.totalTargetSeconds, target);
  EXPECT_EQ(summary.TotalBalance(), seconds - target);
}

TEST(Summaries, RowsComeInKeyOrderWithUnknownDatesLast) {
  SummaryBuilder builder(SummaryBy::kDay);
  builder.Add(Worked({2024, 3, 5}, 100));
  builder.Add(Undated(7));
  builder.Add(Worked({2023, 12, 31}, 50));
  builder.Add(Worked({2024, 3, 5}, 20));
  const Summary summary = builder.Finish(std::nullopt, {});
  EXPECT_EQ(Keys(summary), (std::vector<std::string>{"2023-12-31", "2024-03-05", "unbekannt"}));
  EXPECT_EQ(summary.rows[1].seconds, 120);
  EXPECT_EQ(summary.totalSeconds, 177);
  EXPECT_FALSE(summary.hasTarget);
}

TEST(Summaries, ProgramsInNameOrderAndEveryUnknownCodeInOneRow) {
  SummaryBuilder builder(SummaryBy::kProgram);
  for (int32_t code : {1, 2, 3, 0, 7, -1, 1}) builder.Add(Worked({2024, 1, 1}, 10, code));
  builder.Add(Undated(5));  // unknown date, known program 0 -> unbekannt
  const Summary summary = builder.Finish(3600, {});
  EXPECT_FALSE(summary.hasTarget);
  EXPECT_EQ(Keys(summary), (std::vector<std::string>{"drelox", "morvak", "quendrix", "unbekannt"}));
  EXPECT_EQ(summary.rows[2].seconds, 20);
  EXPECT_EQ(summary.rows[3].seconds, 35);
}

TEST(Targets, EveryWeekdayOfTheRangeOwesAndWeekendsOweNothing) {
  // Friday 2024-03-08 to Monday 2024-03-11: work on Saturday only.
  SummaryBuilder builder(SummaryBy::kDay);
  builder.Add(Worked({2024, 3, 9}, 3600));
  PeriodFilter range;
  range.from = CalendarDate{2024, 3, 8};
  range.to = CalendarDate{2024, 3, 11};
  const Summary summary = builder.Finish(8 * 3600, range);
  ASSERT_TRUE(summary.hasTarget);
  EXPECT_EQ(Keys(summary), (std::vector<std::string>{"2024-03-08", "2024-03-09", "2024-03-11"}));
  EXPECT_EQ(summary.rows[0].targetSeconds, 8 * 3600);
  EXPECT_EQ(summary.rows[1].targetSeconds, 0);
  EXPECT_EQ(summary.rows[1].Balance(), 3600);
  EXPECT_EQ(summary.rows[2].Balance(), -8 * 3600);
  EXPECT_EQ(summary.TotalBalance(), 3600 - 16 * 3600);
  ExpectTotalsAddUp(summary);
}

TEST(Targets, WithoutARangeTheDataFromFirstToLastDateOwes) {
  SummaryBuilder builder(SummaryBy::kWeek);
  builder.Add(Worked({2024, 12, 31}, 3600));  // Tuesday of 2025-W01
  builder.Add(Worked({2024, 12, 27}, 3600));  // Friday of 2024-W52
  builder.Add(Undated(60));
  const Summary summary = builder.Finish(4 * 3600, {});
  EXPECT_EQ(Keys(summary), (std::vector<std::string>{"2024-W52", "2025-W01", "unbekannt"}));
  EXPECT_EQ(summary.rows[0].targetSeconds, 4 * 3600);      // Friday only
  EXPECT_EQ(summary.rows[1].targetSeconds, 2 * 4 * 3600);  // Monday and Tuesday
  EXPECT_EQ(summary.rows[2].targetSeconds, 0);
  ExpectTotalsAddUp(summary);
}

TEST(Targets, MonthsOfARangeOweTheirWeekdays) {
  SummaryBuilder builder(SummaryBy::kMonth);
  PeriodFilter range;
  range.from = CalendarDate{2024, 2, 1};
  range.to = CalendarDate{2024, 3, 31};
  const Summary summary = builder.Finish(3600, range);
  EXPECT_EQ(Keys(summary), (std::vector<std::string>{"2024-02", "2024-03"}));
  EXPECT_EQ(summary.rows[0].targetSeconds, 21 * 3600);  // February 2024 has 21 weekdays
  EXPECT_EQ(summary.rows[1].targetSeconds, 21 * 3600);
  ExpectTotalsAddUp(summary);
}

}  // namespace
}  // namespace korvzeit
