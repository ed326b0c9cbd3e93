#include "weekday_targets.h"

#include <gtest/gtest.h>

namespace korvzeit {
namespace {

constexpr int64_t H = 3600;

TEST(WeekdayTargets, RangesListsAndAnyLetterCase) {
  const struct {
    const char* text;
    std::array<int64_t, 7> seconds;
  } kCases[] = {
      {"Mo-Do=8:00,Fr=6:00", {8 * H, 8 * H, 8 * H, 8 * H, 6 * H, 0, 0}},
      {"Mo-So=1:30", {5400, 5400, 5400, 5400, 5400, 5400, 5400}},
      {"Mo,Mi,Fr=4:00,Di=2:00", {4 * H, 2 * H, 4 * H, 0, 4 * H, 0, 0}},
      {"sa=24:00", {0, 0, 0, 0, 0, 24 * H, 0}},
      {"MO-di=0:01,So=0:00", {60, 60, 0, 0, 0, 0, 0}},
      {"Fr-Fr=7:00", {0, 0, 0, 0, 7 * H, 0, 0}},
  };
  for (const auto& c : kCases) {
    const std::optional<WeekdayTargets> targets = ParseWeekdayTargets(c.text);
    ASSERT_TRUE(targets) << c.text;
    EXPECT_EQ(targets->seconds, c.seconds) << c.text;
  }
}

TEST(WeekdayTargets, WhatIsNotAListOfDaysAndTimesMakesNothing) {
  for (const char* text : {"", "8:00", "Mo", "Mo=", "Mo=8", "Mo=24:01", "Mo=8:60", "Do-Mo=8:00",
                           "Mo-Do=8:00,Mi=1:00", "Mo=1:00,", ",Mo=1:00", "Mo,=1:00", "Xy=1:00",
                           "Mo-=1:00", "Mo=1:00,Di", "Mon=1:00", "Mo=1:00=2:00"}) {
    EXPECT_FALSE(ParseWeekdayTargets(text)) << text;
  }
}

TEST(WeekdayTargets, MondayToFridayIsTheOneTimeForm) {
  EXPECT_EQ(WeekdayTargets::MondayToFriday(8 * H), *ParseWeekdayTargets("Mo-Fr=8:00"));
  EXPECT_STREQ(WeekdayAbbreviation(1), "Mo");
  EXPECT_STREQ(WeekdayAbbreviation(7), "So");
}

}  // namespace
}  // namespace korvzeit
