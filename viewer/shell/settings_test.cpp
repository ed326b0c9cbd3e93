#include "settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvzeit {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvzeit-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  wxString File() const { return wxString::FromUTF8((dir_ / "KorvZeit.ini").string()); }
  void Write(const std::string& text) const { std::ofstream(dir_ / "KorvZeit.ini") << text; }
  std::string Read() const {
    std::ifstream in(dir_ / "KorvZeit.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

// The page in front, the grouping, the filters and the split come back as
// they were.
TEST_F(SettingsFileTest, OverviewChoiceAndPageInFrontComeBack) {
  Settings settings;
  settings.page = 1;
  settings.overview.by = SummaryBy::kWeek;
  settings.overview.filter.from = CalendarDate{2024, 3, 1};
  settings.overview.filter.to = CalendarDate{2024, 3, 15};
  settings.overview.filter.program = "drelox";
  settings.overview.splitByProgram = true;
  SaveSettings(settings, File());
  EXPECT_NE(Read().find("[Overview]\nPage=1\nGrouping=week\nFrom=2024-03-01\nTo=2024-03-15\nProgram=drelox\n"
                        "Split=program\n"),
            std::string::npos)
      << Read();
  const Settings loaded = LoadSettings(File());
  EXPECT_EQ(loaded.page, 1);
  EXPECT_EQ(loaded.overview.by, SummaryBy::kWeek);
  EXPECT_EQ(loaded.overview.filter.from, (CalendarDate{2024, 3, 1}));
  EXPECT_EQ(loaded.overview.filter.to, (CalendarDate{2024, 3, 15}));
  EXPECT_EQ(loaded.overview.filter.program, std::optional<std::string>("drelox"));
  EXPECT_TRUE(loaded.overview.splitByProgram);
}

// What is not one of the page's own values is left at its default.
TEST_F(SettingsFileTest, OverviewValuesThatAreNotThePagesOwnAreDropped) {
  Write("[Overview]\nPage=2\nGrouping=year\nFrom=2024-13-01\nTo=2024-02-30\nProgram=excel\nSplit=Program\n");
  const Settings loaded = LoadSettings(File());
  EXPECT_EQ(loaded.page, 0);
  EXPECT_EQ(loaded.overview.by, SummaryBy::kDay);
  EXPECT_FALSE(loaded.overview.filter.from);
  EXPECT_FALSE(loaded.overview.filter.to);
  EXPECT_FALSE(loaded.overview.filter.program);
  EXPECT_FALSE(loaded.overview.splitByProgram);
  // An end before the start is no end.
  Write("[Overview]\nPage=1\nGrouping=month\nFrom=2024-03-05\nTo=2024-03-04\n");
  const Settings reversed = LoadSettings(File());
  EXPECT_EQ(reversed.page, 1);
  EXPECT_EQ(reversed.overview.by, SummaryBy::kMonth);
  EXPECT_EQ(reversed.overview.filter.from, (CalendarDate{2024, 3, 5}));
  EXPECT_FALSE(reversed.overview.filter.to);
}


// The account of Ansicht > Sollzeit and the timesheet's name come back as
// they were, in keys named like the options they stand for; what else the
// file holds is kept.
TEST_F(SettingsFileTest, AccountAndTimesheetNameComeBack) {
  Write("[Settings]\nPreviewPages=2\n[Elsewhere]\nKept=yes\n");
  Settings settings = LoadSettings(File());
  WeekdayTargets week;
  week.seconds = {8 * 3600, 8 * 3600, 8 * 3600, 8 * 3600, 6 * 3600, 0, 0};
  settings.office = {week, HolidayRegion::kBY, "/home/ä/Urlaub 2024.txt", -(90 * 60)};
  settings.timesheetName = "Erika Mustermann";
  SaveSettings(settings, File());
  EXPECT_EQ(Read(),
            "[Settings]\nPreviewPages=2\nTarget=Mo-Do=8:00,Fr=6:00\nHolidays=BY\nAbsences=/home/ä/Urlaub 2024.txt\n"
            "BalanceStart=-1:30\nTimesheetName=Erika Mustermann\n[Elsewhere]\nKept=yes\n[Overview]\nPage=0\n"
            "Grouping=day\nFrom=\nTo=\nProgram=\nSplit=\n");
  const Settings loaded = LoadSettings(File());
  EXPECT_EQ(loaded.office, settings.office);
  EXPECT_EQ(loaded.timesheetName, "Erika Mustermann");
  // Taken away again, the keys go.
  SaveSettings(Settings{}, File());
  for (const char* key : {"Target", "Holidays", "Absences", "BalanceStart", "TimesheetName"})
    EXPECT_EQ(Read().find(key), std::string::npos) << key << " in\n" << Read();
}

// A file of an older version keeps its one target for Monday to Friday;
// values that are not what the options take are not set, and a value of
// more than one line is not written.
TEST_F(SettingsFileTest, OlderFilesAndWrongValuesAreReadAsTheOptionsWould) {
  Write("[Settings]\nTarget=7:45\n");
  const Settings old = LoadSettings(File());
  EXPECT_EQ(old.office.targets, WeekdayTargets::MondayToFriday(7 * 3600 + 45 * 60));
  EXPECT_FALSE(old.office.holidays);
  EXPECT_EQ(old.office.absencesPath, "");
  EXPECT_FALSE(old.office.balanceStart);
  // Saved unchanged, it stays readable for the older version.
  SaveSettings(old, File());
  EXPECT_NE(Read().find("[Settings]\nTarget=7:45\n"), std::string::npos) << Read();

  Write("[settings]\ntarget=Mo-Fr=8:00,Mo=6:00\nholidays=XX\nbalancestart=8:75\n");
  const Settings wrong = LoadSettings(File());
  EXPECT_FALSE(wrong.office.targets);
  EXPECT_FALSE(wrong.office.holidays);
  EXPECT_FALSE(wrong.office.balanceStart);
  Write("[Settings]\nTarget=24:01\nHolidays=by\nBalanceStart=-0:30\n");
  const Settings edges = LoadSettings(File());
  EXPECT_FALSE(edges.office.targets);
  EXPECT_EQ(edges.office.holidays, HolidayRegion::kBY);
  EXPECT_EQ(edges.office.balanceStart, -30 * 60);

  Settings twoLines;
  twoLines.office.absencesPath = "/tmp/a\nb";
  twoLines.timesheetName = "A\rB";
  SaveSettings(twoLines, File());
  EXPECT_EQ(Read().find("Absences"), std::string::npos) << Read();
  EXPECT_EQ(Read().find("TimesheetName"), std::string::npos) << Read();
}

}  // namespace
}  // namespace korvzeit
