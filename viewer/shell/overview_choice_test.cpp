/*
 * Tests the date-field parser on blank, valid, impossible and misformatted text. It checks that
 * OverviewCommand passes the target, holidays, absences and start balance to day, week, month and
 * file rows but not to program rows, and that per-weekday targets replace the single target.
 */
#include "overview_choice.h"

#include <gtest/gtest.h>

#include "summary.h"

namespace korvzeit {
namespace {

TEST(ParseDateField, EmptyIsNoBoundAndOnlyRealDatesPass) {
  // 2023-02-29 fails because 2023 is not a leap year, 2024-3-5 fails for its missing leading
  // zeros, and trailing text such as "x" is refused too.
  const struct {
    const char* text;
    bool valid;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"", true, std::nullopt},          {"   ", true, std::nullopt},
      {"2024-03-05", true, CalendarDate{2024, 3, 5}}, {" 2024-02-29 ", true, CalendarDate{2024, 2, 29}},
      {"2023-02-29", false, {}},         {"2024-3-5", false, {}},
      {"05.03.2024", false, {}},         {"2024-03-05x", false, {}},
  };
  for (const auto& c : cases) {
    // Seeded with a date, so a blank text must actively reset it to count as no bound.
    std::optional<CalendarDate> date = CalendarDate{1, 1, 1};
    EXPECT_EQ(ParseDateField(c.text, date), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(date, c.date) << '"' << c.text << '"';
    }
  }
}

// The program rows owe nothing: the command line refuses a target there.
TEST(OverviewCommand, TargetAppliesToDaysWeeksAndMonthsOnly) {
  OverviewChoice choice;
  // The program filter must pass through unchanged for every grouping.
  choice.filter.program = "drelox";
  for (SummaryBy by : kOverviewGroupings) {
    choice.by = by;
    const CommandLine command =
        OverviewCommand({"a.kvz"}, choice, OfficeSettings{.targets = WeekdayTargets::MondayToFriday(8 * 3600)});
    EXPECT_EQ(command.mode, RunMode::kSummary);
    EXPECT_EQ(command.summary, by);
    EXPECT_EQ(command.filter.program, "drelox");
    EXPECT_EQ(command.targetSeconds.has_value(), by != SummaryBy::kProgram) << SummaryByName(by);
  }
}

// The office's settings go where the command line takes them: holidays
// and absences count days, so not for the program rows; a start balance
// needs a target; targets per weekday stand in for the one target.
TEST(OverviewCommand, OfficeSettingsApplyWhereTheCommandLineTakesThem) {
  OfficeSettings office;
  office.holidays = RegionOfCode("BY");
  office.absencesPath = "urlaub.txt";
  // -5400 seconds, an hour and a half below zero.
  office.balanceStart = -90 * 60;
  OverviewChoice choice;
  for (SummaryBy by : kOverviewGroupings) {
    SCOPED_TRACE(SummaryByName(by));
    choice.by = by;
    const bool byDays = by != SummaryBy::kProgram;
    // A copy, so the settings without a target stay for the check below.
    OfficeSettings withTargetSet = office;
    withTargetSet.targets = WeekdayTargets::MondayToFriday(8 * 3600);
    const CommandLine withTarget = OverviewCommand({"a.kvz"}, choice, withTargetSet);
    EXPECT_EQ(withTarget.holidays.has_value(), byDays);
    EXPECT_EQ(withTarget.absencesPath, byDays ? "urlaub.txt" : "");
    EXPECT_EQ(withTarget.balanceStart.has_value(), byDays);
    EXPECT_EQ(withTarget.KeepsAccount(), byDays);
    // Without any target the start balance is dropped for every grouping.
    EXPECT_FALSE(OverviewCommand({"a.kvz"}, choice, office).balanceStart.has_value());
  }
  choice.by = SummaryBy::kWeek;
  // With targets per weekday, targetSeconds stays empty and Targets() returns the weekday table;
  // the -5400 balance comes through as well.
  office.targets = ParseWeekdayTargets("Mo-Do=8:00,Fr=6:00");
  const CommandLine perWeekday = OverviewCommand({"a.kvz"}, choice, office);
  EXPECT_EQ(perWeekday.targetSeconds, std::nullopt);
  EXPECT_EQ(perWeekday.Targets(), office.targets);
  EXPECT_EQ(perWeekday.balanceStart, -90 * 60);
}

}  // namespace
}  // namespace korvzeit
