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

// The page in front, the grouping and the filters come back as they were.
TEST_F(SettingsFileTest, OverviewChoiceAndPageInFrontComeBack) {
  Settings settings;
  settings.page = 1;
  settings.overview.by = SummaryBy::kWeek;
  settings.overview.filter.from = CalendarDate{2024, 3, 1};
  settings.overview.filter.to = CalendarDate{2024, 3, 15};
  settings.overview.filter.program = "drelox";
  SaveSettings(settings, File());
  EXPECT_NE(Read().find("[Overview]\nPage=1\nGrouping=week\nFrom=2024-03-01\nTo=2024-03-15\nProgram=drelox\n"),
            std::string::npos)
      << Read();
  const Settings loaded = LoadSettings(File());
  EXPECT_EQ(loaded.page, 1);
  EXPECT_EQ(loaded.overview.by, SummaryBy::kWeek);
  EXPECT_EQ(loaded.overview.filter.from, (CalendarDate{2024, 3, 1}));
  EXPECT_EQ(loaded.overview.filter.to, (CalendarDate{2024, 3, 15}));
  EXPECT_EQ(loaded.overview.filter.program, std::optional<std::string>("drelox"));
}

// What is not one of the page's own values is left at its default.
TEST_F(SettingsFileTest, OverviewValuesThatAreNotThePagesOwnAreDropped) {
  Write("[Overview]\nPage=2\nGrouping=year\nFrom=2024-13-01\nTo=2024-02-30\nProgram=excel\n");
  const Settings loaded = LoadSettings(File());
  EXPECT_EQ(loaded.page, 0);
  EXPECT_EQ(loaded.overview.by, SummaryBy::kDay);
  EXPECT_FALSE(loaded.overview.filter.from);
  EXPECT_FALSE(loaded.overview.filter.to);
  EXPECT_FALSE(loaded.overview.filter.program);
  // An end before the start is no end.
  Write("[Overview]\nPage=1\nGrouping=month\nFrom=2024-03-05\nTo=2024-03-04\n");
  const Settings reversed = LoadSettings(File());
  EXPECT_EQ(reversed.page, 1);
  EXPECT_EQ(reversed.overview.by, SummaryBy::kMonth);
  EXPECT_EQ(reversed.overview.filter.from, (CalendarDate{2024, 3, 5}));
  EXPECT_FALSE(reversed.overview.filter.to);
}

}  // namespace
}  // namespace korvzeit
