#include "base/definition_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "base/run_end.h"
#include "base/test_streams.h"

namespace dravo {
namespace {

namespace fs = std::filesystem;

// The four places, each a folder of its own in a scratch directory.
enum Place { named, program, user, system_wide };

struct LookupCase {
  std::string name;
  std::vector<Place> existing;
  Place expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }


class LookupPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/definition_lookup_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* folder : {"named", "program", "config/korv2d", "etc"}) {
      fs::create_directories(dir_ + "/" + folder);
    }
    env_.korv2d_bef = dir_ + "/named/MY.BEF";
    env_.xdg_config_home = dir_ + "/config";
    env_.home = dir_ + "/home";
    env_.system_folder = dir_ + "/etc/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path_of(Place place) const {
    switch (place) {
      case named: return dir_ + "/named/MY.BEF";
      case program: return dir_ + "/program/KORV2D.BEF";
      case user: return dir_ + "/config/korv2d/KORV2D.BEF";
      case system_wide: return dir_ + "/etc/KORV2D.BEF";
    }
    return "";
  }
  void create(Place place) const { std::ofstream(path_of(place)) << "x"; }
  std::string program_directory() const { return dir_ + "/program/"; }

  std::string dir_;
  LookupEnvironment env_;
  testing::CapturedStream err_;
  Diagnostics diag_{err_.stream()};
};

class DefinitionLookup : public LookupPlaces, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(DefinitionLookup, FirstExistingPlaceIsUsed) {
  for (const Place place : GetParam().existing) create(place);
  EXPECT_EQ(locate_definition_file(program_directory(), env_, diag_), path_of(GetParam().expected));
  EXPECT_EQ(err_.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Places, DefinitionLookup,
    ::testing::Values(LookupCase{"AllFourTakeTheNamedFile", {named, program, user, system_wide}, named},
                      LookupCase{"ProgramDirectoryBeforeUserFolder", {program, user, system_wide}, program},
                      LookupCase{"UserFolderBeforeSystemFolder", {user, system_wide}, user},
                      LookupCase{"SystemFolderLast", {system_wide}, system_wide},
                      LookupCase{"MissingNamedFileFallsThrough", {user}, user}),
    [](const auto& info) { return info.param.name; });

// A folder of that name is taken (and refused when it is read, saying what
// it is) rather than passed over in silence.
TEST_F(LookupPlaces, FolderOfThatNameIsTakenNotPassedOver) {
  fs::create_directories(path_of(program));
  create(system_wide);
  EXPECT_EQ(locate_definition_file(program_directory(), env_, diag_), path_of(program));
}

TEST_F(LookupPlaces, UserFolderDefaultsToDotConfig) {
  env_.xdg_config_home = "relative/is/ignored";
  fs::create_directories(dir_ + "/home/.config/korv2d");
  std::ofstream(dir_ + "/home/.config/korv2d/KORV2D.BEF") << "x";
  EXPECT_EQ(locate_definition_file(program_directory(), env_, diag_),
            dir_ + "/home/.config/korv2d/KORV2D.BEF");
}

TEST_F(LookupPlaces, NoneFoundListsEveryPlaceAndHowToMakeOne) {
  try {
    locate_definition_file(program_directory(), env_, diag_);
    ADD_FAILURE() << "the run must end";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(err_.text(), "ERROR: KORV2D.BEF ( 2; No such file or directory)\n"
                         " Gesucht in:\n"
                         "   $KORV2D_BEF = " + path_of(named) + "\n"
                         "   " + path_of(program) + "\n"
                         "   " + path_of(user) + "\n"
                         "   " + path_of(system_wide) + "\n"
                         " Eine Definitionsdatei entsteht aus einer lesbaren Liste mit:\n"
                         "   korvbef build LISTE KORV2D.BEF\n");
}

// The variable the user can set is named also when it is not set; a place
// from the environment shows its controls as escapes.
TEST_F(LookupPlaces, NoneFoundNamesTheVariableUnsetAndEscapesControls) {
  env_.korv2d_bef.reset();
  env_.system_folder = dir_ + "/etc\x1b]0;X\x07/";
  EXPECT_THROW(locate_definition_file(program_directory(), env_, diag_), RunEnd);
  EXPECT_EQ(err_.text(), "ERROR: KORV2D.BEF ( 2; No such file or directory)\n"
                         " Gesucht in:\n"
                         "   $KORV2D_BEF (nicht gesetzt)\n"
                         "   " + path_of(program) + "\n"
                         "   " + path_of(user) + "\n"
                         "   " + dir_ + "/etc\\x1b]0;X\\x07/KORV2D.BEF\n"
                         " Eine Definitionsdatei entsteht aus einer lesbaren Liste mit:\n"
                         "   korvbef build LISTE KORV2D.BEF\n");
}

TEST(DefinitionFilePlaces, WithoutEnvironmentTheProgramAndSystemFolders) {
  EXPECT_EQ(definition_file_places("", LookupEnvironment{}),
            (std::vector<std::string>{"KORV2D.BEF", "/etc/korv2d/KORV2D.BEF"}));
}

}  // namespace
}  // namespace dravo
