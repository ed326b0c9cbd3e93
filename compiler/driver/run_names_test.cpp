/*
 * Checks derive_run_names on command lines with and without an exefile, with dots in directory
 * names and both separators, and at the 255-character limit of a base name.
 */
#include "driver/run_names.h"

#include <gtest/gtest.h>

#include "base/readable_test_name.h"

namespace dravo {
namespace {

using testing::test_name_from_words;

struct NamesCase {
  const char* what;
  const char* argument0;
  const char* source;
  const char* exefile;  // nullptr: not given
  const char* directory;
  const char* source_base;
  const char* output_base;
  const char* dialog;
};

// Makes a failing case print its description instead of its bytes.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.what; }

class RunNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(RunNamesTest, DerivesEveryName) {
  const NamesCase& c = GetParam();
  // The exefile is held here so its address stays valid for the call; a null c.exefile passes
  // nullptr instead.
  const std::string exefile = c.exefile ? c.exefile : "";
  std::string too_long;
  const auto names = derive_run_names(c.argument0, c.source, c.exefile ? &exefile : nullptr, too_long);
  // ASSERT ends the case before an empty result is dereferenced.
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(names->program_directory, c.directory);
  EXPECT_EQ(names->source_base, c.source_base);
  EXPECT_EQ(names->output_base, c.output_base);
  EXPECT_EQ(names->dialog_file, c.dialog);
}

// For "X.Y.Z", base_name_of finds the first dot at 1 and gives "X"; "../src.v2/ANL" keeps its dot
// because the search starts after the last '/'.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunNamesTest,
    ::testing::Values(
        NamesCase{"plain name", "dravomac", "ANL", nullptr, "", "ANL", "ANL", "ANL.DLL"},
        NamesCase{"M2S extension", "dravomac", "ANL.M2S", nullptr, "", "ANL", "ANL", "ANL.DLL"},
        NamesCase{"TXT extension", "dravomac", "ANL.TXT", nullptr, "", "ANL", "ANL", "ANL.DLL"},
        NamesCase{"exefile cut at its first dot", "dravomac", "ANL", "X.Y.Z", "", "ANL", "X",
                  "ANL.DLL"},
        NamesCase{"exefile", "dravomac", "ANL", "OUT", "", "ANL", "OUT", "ANL.DLL"},
        NamesCase{"dot in a Unix directory", "/opt/korv/bin/dravomac", "../src.v2/ANL", nullptr,
                  "/opt/korv/bin/", "../src.v2/ANL", "../src.v2/ANL", "../src.v2/ANL.DLL"},
        NamesCase{"dot in a Windows directory", "C:\\V1.2\\dravomac", "C:\\V1.2\\ANL.M2S",
                  nullptr, "C:\\V1.2\\", "C:\\V1.2\\ANL", "C:\\V1.2\\ANL",
                  "C:\\V1.2\\ANL.DLL"},
        NamesCase{"backslash path from a relative program", "./dravomac", "..\\ANL.M2S", nullptr,
                  "./", "..\\ANL", "..\\ANL", "..\\ANL.DLL"}),
    [](const auto& info) { return test_name_from_words(info.param.what); });

// 255 'A's plus ".M2S" are cut back to 255 and pass; 256 fail on the source; 300 'B's after
// "dir.d/" fail on the exefile, the directory's dot not cutting the base short.
TEST(RunNames, RefusesBaseNamesLongerThan255Characters) {
  std::string too_long;
  const std::string longest(255, 'A');
  EXPECT_TRUE(derive_run_names("dravomac", longest + ".M2S", nullptr, too_long).has_value());
  const std::string source(256, 'A');
  EXPECT_FALSE(derive_run_names("dravomac", source, nullptr, too_long).has_value());
  EXPECT_EQ(too_long, source);
  const std::string exefile = "dir.d/" + std::string(300, 'B');
  EXPECT_FALSE(derive_run_names("dravomac", "ANL", &exefile, too_long).has_value());
  EXPECT_EQ(too_long, exefile);
}

}  // namespace
}  // namespace dravo
