#include "calendar_date.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_support.h"

namespace korvzeit {
namespace {

TEST(MonthNames, EverySpellingInEveryCaseNamesItsMonth) {
  const struct {
    const char* name;
    int32_t month;
  } cases[] = {
      {"Jan", 1},  {"Feb", 2},  {"M\xE4r", 3}, {"M\xC4R", 3}, {"m\xE4r", 3}, {"Mrz", 3},
      {"MRZ", 3},  {"Mar", 3},  {"mar", 3},    {"Apr", 4},    {"Mai", 5},    {"May", 5},
      {"MAY", 5},  {"Jun", 6},  {"Jul", 7},    {"Aug", 8},    {"Sep", 9},    {"Okt", 10},
      {"Oct", 10}, {"oCT", 10}, {"Nov", 11},   {"Dez", 12},   {"Dec", 12},   {"dEC", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthOfName(c.name), c.month) << c.name;
  for (const char* unknown : {"", "Ja", "Janu", "Mae", "M\xE4", "Xyz", "Sept", "Mär"}) {
    EXPECT_EQ(MonthOfName(unknown), std::nullopt) << unknown;
  }
}

TEST(RecordDates, ADayTheMonthDoesNotHaveMakesNoDate) {
  TimeLogRecord r = testing::SampleRecord();
  const struct {
    int32_t year;
    const char* month;
    int32_t day;
    bool valid;
  } cases[] = {
      {2024, "Feb", 29, true}, {2023, "Feb", 29, false}, {2000, "Feb", 29, true},
      {1900, "Feb", 29, false}, {2024, "Apr", 31, false}, {2024, "Dez", 31, true},
      {2024, "Jan", 0, false},  {0, "Jan", 1, false},     {10000, "Jan", 1, false},
      {2024, "Foo", 1, false},  {2024, "J\0n", 1, false},
  };
  for (const auto& c : cases) {
    r.year = c.year;
    std::memcpy(r.monthName, c.month, 4);
    r.day = c.day;
    EXPECT_EQ(DateOfRecord(r).has_value(), c.valid) << c.year << " " << c.month << " " << c.day;
  }
}

TEST(DayNumbers, CountEveryDayOnceAndComeBackToTheirDate) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(IsoWeekday(0), 4);  // a Thursday
  for (int32_t year : {1, 2, 1899, 1900, 1970, 1999, 2000, 2024, 9998}) {
    const int64_t first = DayNumber({year, 1, 1});
    for (int64_t day = first; day < first + 366; ++day) {
      const CalendarDate date = DateOfDayNumber(day);
      ASSERT_TRUE(IsValidDate(date.year, date.month, date.day)) << day;
      ASSERT_EQ(DayNumber(date), day) << FormatDate(date);
    }
  }
}

TEST(IsoWeeks, BelongToTheYearOfTheirThursday) {
  const struct {
    CalendarDate date;
    const char* week;
  } cases[] = {
      {{2020, 12, 31}, "2020-W53"}, {{2021, 1, 3}, "2020-W53"},  {{2021, 1, 4}, "2021-W01"},
      {{2024, 12, 29}, "2024-W52"}, {{2024, 12, 30}, "2025-W01"}, {{2025, 12, 31}, "2026-W01"},
      {{2026, 12, 31}, "2026-W53"}, {{2027, 1, 3}, "2026-W53"},  {{2024, 3, 4}, "2024-W10"},
      {{2024, 3, 10}, "2024-W10"},  {{2024, 3, 11}, "2024-W11"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatWeek(IsoWeekOf(DayNumber(c.date))), c.week) << FormatDate(c.date);
  }
}

TEST(IsoDates, OnlyRealDatesInTheirOneFormRead) {
  EXPECT_EQ(ParseIsoDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
  for (const char* bad : {"2023-02-29", "2024-2-29", "24-02-29", "2024-13-01", "2024/02/01",
                          "2024-02-01x", "", "abcd-ef-gh", "+024-02-01"}) {
    EXPECT_EQ(ParseIsoDate(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace korvzeit
