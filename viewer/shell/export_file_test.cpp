#include "export_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvzeit {
namespace {

TEST(ExportKindOfName, FollowsTheExtensionInAnyCase) {
  const struct {
    const char* name;
    std::optional<ExportKind> kind;
  } cases[] = {
      {"a.csv", ExportKind::kCsv},      {"/x/B.JSON", ExportKind::kJson}, {"c.Pdf", ExportKind::kPdf},
      {"plain", std::nullopt},          {"d.txt", std::nullopt},          {"dir.csv/file", std::nullopt},
      {"archive.csv.gz", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportKindOfName(c.name), c.kind) << c.name;
}

class ExportToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvzeit-export-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string Text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

// A log that cannot be read gives no export in any format: the user is
// told, the old file stays as it was and no temporary is left beside it.
TEST_F(ExportToFileTest, UnreadableLogLeavesTheOldFileWhole) {
  CommandLine command;
  command.files = {(dir_ / "gone.kvz").string()};
  for (SummaryBy by : {SummaryBy::kNone, SummaryBy::kWeek}) {
    command.summary = by;
    for (const auto& [name, kind] :
         {std::pair{"old.csv", ExportKind::kCsv}, std::pair{"old.json", ExportKind::kJson},
          std::pair{"old.pdf", ExportKind::kPdf}}) {
      SCOPED_TRACE(name);
      const auto target = dir_ / name;
      std::ofstream(target) << "the old export";
      const std::optional<std::string> error = ExportToFile(command, kind, target.string());
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->rfind("Der Export nach " + target.string() + " ist fehlgeschlagen: ", 0), 0u) << *error;
      EXPECT_NE(error->find("gone.kvz"), std::string::npos) << *error;
      EXPECT_EQ(Text(target), "the old export");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
      std::filesystem::remove(target);
    }
  }
}

}  // namespace
}  // namespace korvzeit
