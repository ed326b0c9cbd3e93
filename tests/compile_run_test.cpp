// The compilation run as a user sees it: console texts, exit status and the
// files left in the working directory.
#include <gtest/gtest.h>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";

TEST(CompileRun, WithoutArgumentsPrintsUsage) {
  ScratchDir dir;
  const RunResult r = dir.run_dravomac({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\nVerwendung: dravomac Sourcefile [ Exefile ] !\n");
}

TEST(CompileRun, MissingSourceIsFatalBeforeAnythingIsCounted) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  const RunResult r = dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner);
  EXPECT_EQ(r.err, "ERROR: ANL.M2S ( 2; No such file or directory)\n");
  EXPECT_FALSE(dir.exists("$$$.M2E"));
}

TEST(CompileRun, MissingDefinitionFileIsFatalAndKeepsTheOldOutput) {
  ScratchDir dir;
  dir.write("ANL.M2S", "");
  dir.write("ANL.M2E", "old output");
  const RunResult r = dir.run_dravomac({"ANL.M2S"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner);
  EXPECT_EQ(r.err, "ERROR: KORV2D.BEF ( 2; No such file or directory)\n");
  EXPECT_EQ(dir.read("ANL.M2E"), "old output");
  EXPECT_EQ(dir.read("$$$.M2E"), "M2E ");
}

TEST(CompileRun, DefinitionFileIsLookedUpInTheProgramsDirectory) {
  ScratchDir dir;
  dir.write("ANL.M2S", "");
  dir.write("KORV2D.BEF", standard_definitions());
  EXPECT_EQ(dir.run_dravomac({"ANL"}, "dravomac").status, 0);
  const RunResult elsewhere = dir.run_dravomac({"ANL"}, "/nonexistent/dir/dravomac");
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(elsewhere.err, "ERROR: KORV2D.BEF ( 2; No such file or directory)\n");
}

TEST(CompileRun, WrongDefinitionVersionIsRefused) {
  ScratchDir dir;
  dir.write("ANL.M2S", "");
  dir.write("KORV2D.BEF", definition_file_bytes({}, {}, 1300));
  const RunResult r = dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  const std::string version_line = "\n KORV2D.BEF hat falsche Version (1400): 1300\n";
  EXPECT_EQ(r.err.substr(0, version_line.size() + 19), version_line + "ERROR: KORV2D.BEF (");
}

TEST(CompileRun, OverlongBaseNameIsRefused) {
  ScratchDir dir;
  const std::string name(300, 'A');
  const RunResult r = dir.run_dravomac({name});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\nDateiname zu lang: " + name + "\n");
  EXPECT_EQ(r.out, "");
}

TEST(CompileRun, EmptySourceCompilesToTheIdentificationAlone) {
  ScratchDir dir;
  dir.write("ANL.M2S", "");
  dir.write("KORV2D.BEF", standard_definitions());
  const RunResult r = dir.run_dravomac({"ANL.TXT"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, banner +
                       " 0 Zeilen\n"
                       " Progcount: 4\n"
                       " interpretieren ok\n"
                       " ANL.DLL not found \n");
  EXPECT_EQ(dir.read("ANL.M2E"), "M2E ");
  EXPECT_FALSE(dir.exists("$$$.M2S"));
  EXPECT_FALSE(dir.exists("$$$.M2E"));
  EXPECT_EQ(dir.read("KORV2D.INT"), "");
}

}  // namespace
}  // namespace korvtest
