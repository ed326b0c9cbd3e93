#include "overview_choice.h"

#include <gtest/gtest.h>

#include "summary.h"

namespace korvzeit {
namespace {

TEST(ParseDateField, EmptyIsNoBoundAndOnlyRealDatesPass) {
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

}  // namespace
}  // namespace korvzeit
