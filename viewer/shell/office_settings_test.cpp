/*
 * Checks that OfficeOptions turns each set of office settings into the options a user would type,
 * and that a target's option text parses back to the same targets. It also checks that ApplyOffice
 * fills a CommandLine exactly as ParseCommandLine does from those options, for every summary
 * grouping. Each case holds its settings with the expected option strings, and the suite runs once
 * per case under a name made from the case's description.
 */
#include "office_settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvzeit {
namespace {

// One row of the table: a description that also becomes the test's name, the settings, and the
// options OfficeOptions must give, in that order.
struct OfficeCase {
  const char* name;
  OfficeSettings office;
  std::vector<std::string> options;  // as a user types them
};

// Lets gtest print a failing parameter by its description rather than as raw bytes.
void PrintTo(const OfficeCase& c, std::ostream* out) { *out << c.name; }

// Builds targets from minutes per weekday, starting with Monday (the Mo-Do=8:00,Fr=6:00 case lists
// 480 four times, then 360), so 480 becomes 28800 seconds.
WeekdayTargets Week(std::array<int64_t, 7> minutes) {
  WeekdayTargets targets;
  for (std::size_t i = 0; i < 7; ++i) targets.seconds[i] = minutes[i] * 60;
  return targets;
}

// Balances are in seconds: -1:30 is -(90 * 60) = -5400, and 99999:59 is 359996400 + 3540 =
// 359999940.
const OfficeCase kCases[] = {
    {"nothing set", {}, {}},
    {"one time for Monday to Friday", {WeekdayTargets::MondayToFriday(8 * 3600), {}, "", {}}, {"--target=8:00"}},
    {"no time owed at all", {WeekdayTargets::MondayToFriday(0), {}, "", {}}, {"--target=0:00"}},
    {"a short Friday, holidays, absences and a balance",
     {Week({480, 480, 480, 480, 360, 0, 0}), HolidayRegion::kBY, "/home/a/Urlaub 2024.txt", -(90 * 60)},
     {"--target=Mo-Do=8:00,Fr=6:00", "--holidays=BY", "--absences=/home/a/Urlaub 2024.txt",
      "--balance-start=-1:30"}},
    {"gaps and a weekend, the nationwide holidays",
     {Week({450, 0, 450, 450, 0, 240, 24 * 60}), HolidayRegion::kDE, "", 0},
     {"--target=Mo=7:30,Mi-Do=7:30,Sa=4:00,So=24:00", "--holidays=DE", "--balance-start=0:00"}},
    {"the last state, a large balance", {Week({0, 0, 0, 0, 0, 0, 1}), HolidayRegion::kTH, "a", 99999L * 3600 + 59 * 60},
     {"--target=So=0:01", "--holidays=TH", "--absences=a", "--balance-start=99999:59"}},
    {"holidays without a target", {{}, HolidayRegion::kBE, "", {}}, {"--holidays=BE"}},
};

class OfficeOptionsTest : public ::testing::TestWithParam<OfficeCase> {};

TEST_P(OfficeOptionsTest, AreWhatAUserTypesAndReadBackTheSame) {
  const OfficeCase& c = GetParam();
  // Options come in a fixed order (target, holidays, absences, start balance), and an unset field
  // gives none. A zero balance still gives --balance-start=0:00, because only an absent balance is
  // left out.
  EXPECT_EQ(OfficeOptions(c.office), c.options);
  // The round trip through the option text is checked only when targets are set.
  if (c.office.targets) {
    EXPECT_EQ(ParseTargetOptionValue(TargetOptionValue(*c.office.targets)), c.office.targets);
  }
}

// The law: the page's summary carries the account exactly as the command
// line's parser makes it of the same options, for every grouping; where
// the command line takes none (rows per program) the page takes none.
TEST_P(OfficeOptionsTest, ApplyOfficeEqualsTheParsedCommandLine) {
  const OfficeCase& c = GetParam();
  // Program rows are included, so the law is also checked where the command line takes no account.
  for (const char* by : {"day", "week", "month", "file", "program"}) {
    SCOPED_TRACE(by);
    std::vector<std::string> args = {std::string("--summary=") + by};
    const bool byProgram = std::string(by) == "program";
    // For program rows the options are left off, so ApplyOffice must leave the account empty, just
    // as a bare parse does.
    if (!byProgram) args.insert(args.end(), c.options.begin(), c.options.end());
    // The parser needs a file to summarise.
    args.push_back("a.kvz");
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
      // The command line refuses a balance without a target; so does the dialog.
      EXPECT_TRUE(c.office.balanceStart && !c.office.targets) << parsed.error;
      continue;
    }
    CommandLine applied;
    // Only the grouping is carried over before ApplyOffice, because what it fills depends on the
    // grouping.
    applied.summary = parsed.command.summary;
    ApplyOffice(c.office, applied);
    EXPECT_EQ(applied.targetSeconds, parsed.command.targetSeconds);
    EXPECT_EQ(applied.weekdayTargets, parsed.command.weekdayTargets);
    EXPECT_EQ(applied.holidays, parsed.command.holidays);
    EXPECT_EQ(applied.absencesPath, parsed.command.absencesPath);
    EXPECT_EQ(applied.balanceStart, parsed.command.balanceStart);
    // Besides the single fields, both sides must agree on whether an account is kept at all.
    EXPECT_EQ(applied.KeepsAccount(), parsed.command.KeepsAccount());
  }
}

// gtest names may hold only letters, digits and underscores, so every other character becomes '_';
// "nothing set" runs as nothing_set. The unsigned char cast keeps bytes above 127 in isalnum's
// range.
INSTANTIATE_TEST_SUITE_P(Settings, OfficeOptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace korvzeit
