#include "timesheet.h"

#include <gtest/gtest.h>

#include <string>

namespace korvzeit {
namespace {

struct MonthCase {
  const char* name;
  const char* text;
  bool valid;
  int32_t days;  // of the month, when valid
};

void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << '"'; }

class TimesheetMonthTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(TimesheetMonthTest, ParsesOnlyJjjjMmAndHasARowPerDay) {
  const MonthCase& c = GetParam();
  const std::optional<TimesheetMonth> month = ParseTimesheetMonth(c.text);
  ASSERT_EQ(month.has_value(), c.valid);
  if (!c.valid) return;
  TimesheetBuilder builder(*month);
  OwedTime owed(std::nullopt, std::nullopt, nullptr);
  const Timesheet sheet = builder.Finish(owed, 0);
  ASSERT_EQ(sheet.days.size(), static_cast<std::size_t>(c.days));
  EXPECT_EQ(sheet.days.front().date.day, 1);
  EXPECT_EQ(sheet.days.back().date.day, c.days);
  EXPECT_EQ(sheet.days.back().date.month, month->month);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimesheetMonthTest,
    ::testing::Values(MonthCase{"LeapFebruary", "2024-02", true, 29}, MonthCase{"February", "2023-02", true, 28},
                      MonthCase{"LeapCenturyFebruary", "2000-02", true, 29}, MonthCase{"CenturyFebruary", "2100-02", true, 28},
                      MonthCase{"January", "2024-01", true, 31}, MonthCase{"April", "2024-04", true, 30},
                      MonthCase{"December", "2024-12", true, 31}, MonthCase{"FirstYear", "0001-01", true, 31},
                      MonthCase{"LastYear", "9999-12", true, 31}, MonthCase{"Month13", "2024-13", false, 0},
                      MonthCase{"Month0", "2024-00", false, 0}, MonthCase{"OneDigitMonth", "2024-1", false, 0},
                      MonthCase{"Year0", "0000-01", false, 0}, MonthCase{"Slash", "2024/02", false, 0},
                      MonthCase{"TwoDigitYear", "24-02", false, 0}, MonthCase{"ADate", "2024-02-01", false, 0},
                      MonthCase{"Sign", "2024-+2", false, 0}, MonthCase{"Empty", "", false, 0}),
    [](const ::testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

LoggedPeriod Period(CalendarDate date, int32_t startHour, int32_t startMinute, int32_t endHour,
                    int32_t endMinute, int64_t seconds) {
  return {.date = date, .startHour = startHour, .startMinute = startMinute, .endHour = endHour,
          .endMinute = endMinute, .seconds = seconds};
}

TEST(Timesheet, ADayOfSeveralPeriodsShowsTheFirstStartAndTheLastEndInAnyOrder) {
  TimesheetBuilder builder({2024, 3});
  builder.Add(Period({2024, 3, 4}, 13, 0, 17, 15, 4 * 3600 + 900));
  builder.Add(Period({2024, 3, 4}, 7, 45, 12, 0, 4 * 3600 + 900));
  builder.Add(Period({2024, 3, 4}, 12, 30, 12, 45, 900));
  // Periods of the days before and after the month stay out.
  builder.Add(Period({2024, 2, 29}, 6, 0, 18, 0, 12 * 3600));
  builder.Add(Period({2024, 4, 1}, 6, 0, 18, 0, 12 * 3600));
  OwedTime owed(std::nullopt, std::nullopt, nullptr);
  const Timesheet sheet = builder.Finish(owed, 0);
  const TimesheetDay& day = sheet.days[3];
  EXPECT_TRUE(day.worked);
  EXPECT_EQ(day.firstStart, 7 * 3600 + 45 * 60);
  EXPECT_EQ(day.lastEnd, 17 * 3600 + 15 * 60);
  EXPECT_EQ(day.seconds, 8 * 3600 + 45 * 60);
  EXPECT_EQ(sheet.totalSeconds, day.seconds);
  EXPECT_FALSE(sheet.days[2].worked);
  EXPECT_EQ(sheet.days[2].note, "Wochenende");  // 3 March 2024, a Sunday
  EXPECT_EQ(sheet.days[3].note, "");
}

TEST(Timesheet, ANightShiftEndsOnTheNextDayAndCountsOnTheDayItBegan) {
  TimesheetBuilder builder({2024, 3});
  builder.Add(Period({2024, 3, 31}, 22, 0, 6, 0, 8 * 3600));
  builder.Add(Period({2024, 3, 31}, 18, 0, 20, 0, 2 * 3600));
  OwedTime owed(std::nullopt, std::nullopt, nullptr);
  const Timesheet sheet = builder.Finish(owed, 0);
  const TimesheetDay& day = sheet.days.back();
  EXPECT_EQ(day.firstStart, 18 * 3600);
  EXPECT_EQ(day.lastEnd, 30 * 3600);
  EXPECT_EQ(day.seconds, 10 * 3600);
}

TEST(Timesheet, HolidaysAndAHalfDayOffOweLessAndTheAccountRunsThroughTheMonth) {
  AbsenceList absences;
  const Absence* overlapped = nullptr;
  const int64_t friday = DayNumber({2024, 5, 10});
  ASSERT_TRUE(absences.Add({friday, friday, "Urlaub", true, 1}, &overlapped));
  OwedTime owed(WeekdayTargets::MondayToFriday(8 * 3600), HolidayRegion::kDE, &absences);
  TimesheetBuilder builder({2024, 5});
  builder.Add(Period({2024, 5, 2}, 8, 0, 18, 0, 10 * 3600));
  const Timesheet sheet = builder.Finish(owed, -3600);
  // 23 weekdays in May 2024, less 1 May, Ascension (9th) and Whit Monday
  // (20th), less half of the 10th.
  EXPECT_EQ(sheet.totalTargetSeconds, 20 * 8 * 3600 - 4 * 3600);
  EXPECT_EQ(sheet.days[0].note, "Tag der Arbeit");
  EXPECT_EQ(sheet.days[0].targetSeconds, 0);
  EXPECT_EQ(sheet.days[9].note, "Urlaub (halb)");
  EXPECT_EQ(sheet.days[9].targetSeconds, 4 * 3600);
  EXPECT_EQ(sheet.days[19].note, "Pfingstmontag");
  EXPECT_EQ(sheet.days[1].Balance(), 2 * 3600);
  EXPECT_EQ(sheet.days[1].runningBalance, 3600);  // -1:00 carried in, 0:00 on the 1st, +2:00
  EXPECT_EQ(sheet.balanceStart, -3600);
  EXPECT_EQ(sheet.closingBalance, -3600 + 10 * 3600 - sheet.totalTargetSeconds);
  EXPECT_EQ(sheet.days.back().runningBalance, sheet.closingBalance);
}

}  // namespace
}  // namespace korvzeit
