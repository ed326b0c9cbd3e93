// --help and --version as dravomac's only argument: the text on standard
// output, status 0, and no file touched in the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "korv_version.h"
#include "support/macro_run.h"

namespace korvtest {
namespace {

std::vector<std::string> files_in(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

struct InfoCase {
  std::string name;
  std::string option;
  std::string expected_start;
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }


class ProgramInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ProgramInfo, PrintsOnStandardOutputAndTouchesNoFile) {
  ScratchDir dir;
  const RunResult r = dir.run_dravomac({GetParam().option});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, GetParam().expected_start.size()), GetParam().expected_start);
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(files_in(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Options, ProgramInfo,
    ::testing::Values(InfoCase{"Help", "--help", "Usage: dravomac SOURCE [OUTPUT]\n"},
                      InfoCase{"Version", "--version",
                               "dravomac " KORV_VERSION "\n" KORV_COPYRIGHT "\n"}),
    [](const auto& info) { return info.param.name; });

TEST(ProgramInfo, HelpHasTheSectionsOfAManualPage) {
  ScratchDir dir;
  const std::string help = dir.run_dravomac({"--help"}).out;
  for (const char* part : {"\n  or:  dravomac --check SOURCE...\n", "\nOptions:\n  --check SOURCE...\n",
                           "  --help ", "  --version ", "\nExit status:\n",
                           "\nFiles:\n  KORV2D.BEF ", "\nEnvironment:\n  KORV2D_BEF "}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(ProgramInfo, VersionIsTwoLines) {
  ScratchDir dir;
  EXPECT_EQ(dir.run_dravomac({"--version"}).out,
            "dravomac " KORV_VERSION "\n" KORV_COPYRIGHT "\n");
}

TEST(ProgramInfo, OptionBesideAnotherArgumentIsASourceName) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  const RunResult r = dir.run_dravomac({"--help", "OUT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n KORV2D - Makro - Interpreter V20.0\n");
  EXPECT_EQ(r.err, "ERROR: --help.M2S ( 2; No such file or directory)\n");
}

}  // namespace
}  // namespace korvtest
