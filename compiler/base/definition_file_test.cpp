#include "base/definition_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bef_file.h"
#include "base/diagnostics.h"
#include "base/run_end.h"
#include "base/test_streams.h"
#include "base/little_endian.h"

namespace dravo {
namespace {

using korvbef::Definitions;
using korvbef::padded_name;

const char* const refusal =
    "\n KORV2D.BEF hat falsche Version (1400): 1400\n"
    "ERROR: KORV2D.BEF ( 0; Success)\n";

// Definition files written into a scratch directory and loaded from there.
class DefinitionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/definition_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path() const { return dir_ + "/KORV2D.BEF"; }
  void write(const std::string& bytes) {
    std::ofstream(path(), std::ios::binary) << bytes;
  }
  void load(const Definitions& defs) {
    write(korvbef::encode_definitions(defs));
    defs_.load(path());
  }
  // Loads bytes that must be refused; returns what was printed.
  std::string refused(const std::string& bytes) {
    write(bytes);
    try {
      defs_.load(path());
      ADD_FAILURE() << "the file must be refused";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.status, 1);
    }
    return err_.text();
  }

  std::string dir_;
  testing::CapturedStream err_;
  Diagnostics diag_{err_.stream()};
  DefinitionFile defs_{diag_};
};

Definitions sample() {
  Definitions d;
  d.menus = {{3000, padded_name("ABC"), 0},
             {4000, padded_name("BEMASSUNG"), 1},
             {4100, padded_name("zeich"), 0},
             {4200, {'N', 'U', 'L', 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
             {4300, padded_name("ABCDEFGHIJKL"), 0},
             {4400, padded_name("HOCH"), 0x101},
             {4500, padded_name("ZWEI"), 2}};
  d.parameters = {{12, padded_name("layer"), 1},
                  {13, padded_name("RADIUS"), 2},
                  {20, padded_name("TEXT1"), 1004},
                  {20, padded_name("TEXT1B"), 2},
                  {30, padded_name("GROSS"), 2001},
                  {31, padded_name("GRENZE"), 1000},
                  {40, padded_name("ABCDEFGHIJKL"), 1}};
  return d;
}

TEST_F(DefinitionFileTest, NameLookups) {
  load(sample());
  const struct {
    const char* word;
    int32_t menu;
    int32_t parameter;
  } cases[] = {
      {"#abc", 3000, 0},           {"#ABC", 3000, 0},
      {"#Bemassung", 4000, 0},     {"#zeich", 0, 0},  // stored in lower case
      {"#ZEICH", 0, 0},            {"#NUL", 0, 0},    // stored with zero bytes
      {"#ABCDEFGHIJKL", 4300, 40}, {"#ABCDEFGHIJKLM", 0, 0},
      {"$layer", 0, 12},           {"$LAYER", 0, 12},
      {"$radius", 0, 13},          {"$TEXT1", 0, 20},
      {"#", 0, 0},                 {"", 0, 0},
      {"#AB", 0, 0},               {"$ABC ", 3000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(defs_.lookup_menu(c.word), c.menu) << c.word;
    EXPECT_EQ(defs_.lookup_parameter(c.word), c.parameter) << c.word;
  }
  EXPECT_EQ(defs_.lookup_menu(nullptr), 0);
}

TEST_F(DefinitionFileTest, ListedNamesAreThoseALookupFinds) {
  load(sample());
  std::vector<std::string> menus, parameters;
  for (const DefinitionFile::Entry& e : defs_.menus()) {
    menus.push_back(e.name);
    EXPECT_EQ(defs_.lookup_menu(("#" + e.name).c_str()), e.number) << e.name;
  }
  for (const DefinitionFile::Entry& e : defs_.parameters()) {
    parameters.push_back(e.name);
    EXPECT_EQ(defs_.lookup_parameter(("$" + e.name).c_str()), e.number) << e.name;
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"ABC", "BEMASSUNG", "ABCDEFGHIJKL", "HOCH", "ZWEI"}));
  EXPECT_EQ(parameters,
            (std::vector<std::string>{"LAYER", "RADIUS", "TEXT1", "TEXT1B", "GROSS", "GRENZE", "ABCDEFGHIJKL"}));
}

TEST_F(DefinitionFileTest, EmptyMenuTable) {
  Definitions d;
  d.parameters = {{7, padded_name("EINS"), 2}};
  load(d);
  EXPECT_EQ(defs_.lookup_parameter("$EINS"), 7);
  EXPECT_EQ(defs_.parameter_type(7), 2);
  EXPECT_EQ(defs_.lookup_menu("#EINS"), 0);
}

TEST_F(DefinitionFileTest, MenuFlagByteSetsMbe) {
  const struct {
    const char* word;
    bool mbe;
  } cases[] = {{"#ABC", false}, {"#ZWEI", false}, {"#HOCH", true}, {"#BEMASSUNG", true}};
  for (const auto& c : cases) {
    DefinitionFile defs(diag_);
    write(korvbef::encode_definitions(sample()));
    defs.load(path());
    EXPECT_NE(defs.lookup_menu(c.word), 0);
    EXPECT_EQ(defs.mbe(), c.mbe) << c.word;
  }
}

TEST_F(DefinitionFileTest, ParameterTypes) {
  load(sample());
  EXPECT_EQ(defs_.lookup_parameter("$TEXT1"), 20);
  EXPECT_FALSE(defs_.mbe());  // the name lookup never sets it
  EXPECT_EQ(defs_.parameter_type(12), 1);
  EXPECT_EQ(defs_.parameter_type(31), 0);
  EXPECT_EQ(defs_.parameter_type(99), 0);
  EXPECT_FALSE(defs_.mbe());
  EXPECT_EQ(defs_.parameter_type(20), 4);  // the first record with code 20
  EXPECT_TRUE(defs_.mbe());
  EXPECT_EQ(defs_.parameter_type(20), 4);
  EXPECT_EQ(defs_.parameter_type(30), 1);
  EXPECT_TRUE(defs_.mbe());
}

TEST_F(DefinitionFileTest, FullTablesAreAccepted) {
  Definitions d;
  for (int i = 1; i <= DefinitionFile::max_menus; ++i) d.menus.push_back({i, padded_name(std::string(1, 'M').append(std::to_string(i))), 0});
  for (int i = 1; i <= DefinitionFile::max_parameters; ++i) {
    d.parameters.push_back({i, padded_name(std::string(1, 'P').append(std::to_string(i))), 2});
  }
  load(d);
  EXPECT_EQ(defs_.lookup_menu("#M400"), 400);
  EXPECT_EQ(defs_.lookup_parameter("$P1000"), 1000);
  EXPECT_EQ(err_.text(), "");
}

TEST_F(DefinitionFileTest, MissingFile) {
  EXPECT_THROW(defs_.load(path()), RunEnd);
  EXPECT_EQ(err_.text(), "ERROR: KORV2D.BEF ( 2; No such file or directory)\n");
}

TEST_F(DefinitionFileTest, WrongVersion) {
  Definitions d = sample();
  d.version = 1399;
  EXPECT_EQ(refused(korvbef::encode_definitions(d)),
            "\n KORV2D.BEF hat falsche Version (1400): 1399\nERROR: KORV2D.BEF ( 0; Success)\n");
}

// Replaces the long at offset in bytes.
std::string with_long(std::string bytes, std::size_t offset, int32_t value) {
  put_le32(reinterpret_cast<uint8_t*>(&bytes[offset]), value);
  return bytes;
}

TEST_F(DefinitionFileTest, CountsThatDoNotFitAreRefused) {
  const std::string good = korvbef::encode_definitions(sample());  // 8 + 7 records
  Definitions many_menus;
  many_menus.menus.resize(DefinitionFile::max_menus + 1);
  Definitions many_parameters;
  many_parameters.parameters.resize(DefinitionFile::max_parameters + 1);
  // After the refusal, a line names the file and what is wrong with it.
  const std::string counts = ": Satzanzahlen ausserhalb der Tabellen (";
  const std::string limits = " Parameter, erlaubt 0 bis 1000)\n";
  const struct {
    const char* what;
    std::string bytes;
    std::string detail;
  } cases[] = {
      {"401 menus", korvbef::encode_definitions(many_menus), counts + "401 Menues, erlaubt 0 bis 400; 0" + limits},
      {"1001 parameters", korvbef::encode_definitions(many_parameters),
       counts + "0 Menues, erlaubt 0 bis 400; 1001" + limits},
      {"record count 1 of 0", with_long(good, 0, 0), counts + "-1 Menues, erlaubt 0 bis 400; 7" + limits},
      {"negative record count 1", with_long(good, 0, -8), counts + "-9 Menues, erlaubt 0 bis 400; 7" + limits},
      {"negative record count 2", with_long(good, 4, -1), counts + "7 Menues, erlaubt 0 bis 400; -1" + limits},
      {"huge record count 2", with_long(good, 4, 2147483647),
       counts + "7 Menues, erlaubt 0 bis 400; 2147483647" + limits},
      {"parameter table cut", good.substr(0, good.size() - 1), ": zu kurz (299 Bytes, gebraucht 300)\n"},
      {"menu table cut", good.substr(0, 20 * 5), ": zu kurz (100 Bytes, gebraucht 300)\n"},
      {"more parameters promised", with_long(good, 4, 8), ": zu kurz (300 Bytes, gebraucht 320)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::CapturedStream err;
    Diagnostics diag(err.stream());
    DefinitionFile defs(diag);
    write(c.bytes);
    EXPECT_THROW(defs.load(path()), RunEnd);
    EXPECT_EQ(err.text(), refusal + (" " + path()) + c.detail);
  }
}

TEST_F(DefinitionFileTest, HeaderCutBeforeTheVersion) {
  EXPECT_EQ(refused(std::string("\x01\0\0\0\0\0\0\0\x78\x05", 10)),
            "\n KORV2D.BEF hat falsche Version (1400): 0\nERROR: KORV2D.BEF ( 0; Success)\n " + path() +
                ": zu kurz (10 Bytes, gebraucht 12)\n");
}

// What stands in the file's place is named; no version is read from it.
TEST_F(DefinitionFileTest, DirectoryInTheFilesPlace) {
  std::filesystem::create_directory(path());
  EXPECT_THROW(defs_.load(path()), RunEnd);
  EXPECT_EQ(err_.text(),
            "ERROR: KORV2D.BEF ( 21; Is a directory)\n " + path() + ": keine Datei, sondern ein Verzeichnis\n");
}

}  // namespace
}  // namespace dravo
