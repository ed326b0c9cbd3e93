#include "easter.h"

#include <gtest/gtest.h>

namespace korvzeit {
namespace {

// Dates from the church's published Easter tables, with the earliest
// (22 March) and latest (25 April) Easter days and the ends of the years
// the holidays cover.
TEST(EasterSunday, MatchesThePublishedTables) {
  const struct {
    int32_t year, month, day;
  } kKnown[] = {
      {1818, 3, 22}, {1943, 4, 25}, {1995, 4, 16}, {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24},
      {2017, 4, 16}, {2018, 4, 1},  {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25},
      {2100, 3, 28}, {2285, 3, 22},
  };
  for (const auto& known : kKnown) {
    EXPECT_EQ(EasterSunday(known.year), (CalendarDate{known.year, known.month, known.day})) << known.year;
  }
}

TEST(EasterSunday, IsASundayBetweenTheTwentySecondOfMarchAndTheTwentyFifthOfApril) {
  for (int32_t year = 1583; year <= 4099; ++year) {
    const CalendarDate easter = EasterSunday(year);
    ASSERT_EQ(IsoWeekday(DayNumber(easter)), 7) << year;
    ASSERT_GE(easter, (CalendarDate{year, 3, 22})) << year;
    ASSERT_LE(easter, (CalendarDate{year, 4, 25})) << year;
  }
}

}  // namespace
}  // namespace korvzeit
