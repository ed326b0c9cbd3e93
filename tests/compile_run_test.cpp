// The compilation run as a user sees it: console texts, exit status and the
// files left in the working directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";

// The fatal line of a run that finds no definition file, with every place
// it searched (the scratch directory is the user's configuration folder).
std::string no_definition_file(const ScratchDir& dir, const std::string& program_directory) {
  return "ERROR: KORV2D.BEF ( 2; No such file or directory)\n"
         " Gesucht in:\n"
         "   $KORV2D_BEF (nicht gesetzt)\n"
         "   " + program_directory + "KORV2D.BEF\n"
         "   " + dir.path() + "/.config/korv2d/KORV2D.BEF\n"
         "   /etc/korv2d/KORV2D.BEF\n"
         " Eine Definitionsdatei entsteht aus einer lesbaren Liste mit:\n"
         "   korvbef build LISTE KORV2D.BEF\n";
}

TEST(CompileRun, WithoutArgumentsPrintsUsage) {
  ScratchDir dir;
  const RunResult r = dir.run_dravomac({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\nVerwendung: dravomac Sourcefile [ Exefile ] !\n");
}

// A name with controls (here one that would retitle the window) is shown
// with them as escapes.
TEST(CompileRun, ControlsOfANameAreShownAsEscapes) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  const RunResult r = dir.run_dravomac({"A\x1b]0;X\x07"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR: A\\x1b]0;X\\x07.M2S ( 2; No such file or directory)\n");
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
  EXPECT_EQ(r.err, no_definition_file(dir, "./"));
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
  EXPECT_EQ(elsewhere.err, no_definition_file(dir, "/nonexistent/dir/"));
}

TEST(CompileRun, DefinitionFileNamedByTheEnvironmentComesBeforeTheUsersFolder) {
  ScratchDir dir;
  dir.write("ANL.M2S", "");
  std::filesystem::create_directories(dir.path() + "/.config/korv2d");
  dir.write(".config/korv2d/KORV2D.BEF", standard_definitions());
  EXPECT_EQ(dir.run_dravomac({"ANL"}, "/nonexistent/dir/dravomac").status, 0);
  dir.write("named.bef", definition_file_bytes({}, {}, 1300));
  dir.set_environment("KORV2D_BEF", dir.path() + "/named.bef");
  const RunResult named = dir.run_dravomac({"ANL"}, "/nonexistent/dir/dravomac");
  EXPECT_EQ(named.status, 1);
  const std::string version_line = "\n KORV2D.BEF hat falsche Version (1400): 1300\n";
  EXPECT_EQ(named.err.substr(0, version_line.size()), version_line);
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

// A scratch directory with the standard definitions and one source ANL.
struct MacroDir {
  explicit MacroDir(const std::string& source) {
    dir.write("KORV2D.BEF", standard_definitions());
    dir.write("ANL.M2S", source);
  }
  ScratchDir dir;
};

std::string repeated(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

TEST(CompileRun, TwentiethNumberedErrorAbortsWithoutSummary) {
  // Line 3 onwards: each assignment to an undeclared name reports 201, and
  // 4 once the end of its line has been read, so with the next line's number.
  MacroDir m("BEGIN MAKRO ANL\nINTEGER A\n" + repeated("B = 1\n", 10));
  m.dir.write("ANL.M2E", "old output");
  const RunResult r = m.dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner);
  std::string expected;
  for (int line = 3; line <= 12; ++line) {
    expected += " Fehler 201 in Zeile " + std::to_string(line) + ": Variable nicht deklariert\n";
    expected += " Fehler 4 in Zeile " + std::to_string(line + 1) + ": Unbekannter Variablentyp \n";
  }
  expected += " Zu viele Fehler ! \n Interpretieren abgebrochen\n";
  EXPECT_EQ(r.err, expected);
  EXPECT_EQ(m.dir.read("ANL.M2E"), "old output");
  EXPECT_TRUE(m.dir.exists("$$$.M2E"));
}

TEST(CompileRun, ThirtySyntaxErrorsRunToTheEnd) {
  MacroDir m("BEGIN MAKRO ANL\n" + repeated("FOR\n", 30) + "ENDE MAKRO\n");
  m.dir.write("ANL.M2E", "old output");
  const RunResult r = m.dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  std::string expected;
  for (int line = 2; line <= 31; ++line) {
    expected += " Syntax - Fehler in Zeile " + std::to_string(line) + " \n";
  }
  EXPECT_EQ(r.err, expected);
  const std::string tail = " 32 Zeilen\n Progcount: 92\n 30 Fehler gefunden\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_EQ(m.dir.read("ANL.M2E"), "old output");
  EXPECT_FALSE(m.dir.exists("$$$.M2S"));
  EXPECT_NE(m.dir.read("KORV2D.INT"), "");
}

TEST(CompileRun, ParserThatGivesUpListsNothing) {
  MacroDir m("\n\n");
  const RunResult r = m.dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Syntax - Fehler in Zeile 3 \n");
  EXPECT_EQ(r.out, banner + " File - Ende erkannt !\n 2 Zeilen\n Progcount: 4\n 1 Fehler gefunden\n");
  EXPECT_EQ(m.dir.read("KORV2D.INT"), "");
  EXPECT_EQ(m.dir.read("$$$.M2E"), "M2E ");
}

// 60,000 assignments compile to 1.44 MB, more than the compiled file's
// buffer holds: part of it is in the file, part still buffered when the
// twentieth error ends the run, and all of it is left in "$$$.M2E".
const std::string long_head = "BEGIN MAKRO ANL\nINTEGER A\n";
const std::string long_body = repeated("A = 1\n", 60000);

TEST(CompileRun, EarlyEndLeavesAllTheCodeOfALongMacro) {
  MacroDir complete(long_head + long_body + "ENDE MAKRO\n");
  ASSERT_EQ(complete.dir.run_dravomac({"ANL"}).status, 0);
  const std::string code = complete.dir.read("ANL.M2E");
  ASSERT_GT(code.size(), 1u << 20);
  const std::string before_makend = code.substr(0, code.size() - 4);

  MacroDir early(long_head + long_body + repeated("B = 1\n", 10));
  const RunResult r = early.dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  const std::string left = early.dir.read("$$$.M2E");
  // Each of the ten lines got as far as loading its value (SETINT, 12 bytes).
  ASSERT_EQ(left.size(), before_makend.size() + 10 * 12);
  EXPECT_TRUE(left.compare(0, before_makend.size(), before_makend) == 0);
  EXPECT_EQ(early.dir.read("KORV2D.INT"), "");
}

// The dialog file goes behind everything the writer had buffered, and its
// place is patched into the header, which went out long before.
TEST(CompileRun, DialogIsAppendedBehindALongMacro) {
  MacroDir plain(long_head + long_body + "ENDE MAKRO\n");
  ASSERT_EQ(plain.dir.run_dravomac({"ANL"}).status, 0);
  const std::string code = plain.dir.read("ANL.M2E");

  MacroDir with_dialog(long_head + long_body + "ENDE MAKRO\n");
  std::string dialog;
  for (int i = 0; i < 3000; ++i) dialog += static_cast<char>(i * 7);
  with_dialog.dir.write("ANL.DLL", dialog);
  ASSERT_EQ(with_dialog.dir.run_dravomac({"ANL"}).status, 0);
  std::string expected = code + dialog;
  const auto size = static_cast<uint32_t>(code.size());
  const char place[8] = {static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                         static_cast<char>(size >> 24), static_cast<char>(3000 & 0xFF), static_cast<char>(3000 >> 8),
                         0, 0};
  expected.replace(12, 8, place, 8);
  EXPECT_EQ(with_dialog.dir.read("ANL.M2E"), expected);
}

// The listing of a long macro is read and written in many blocks.
TEST(CompileRun, ListingOfALongMacro) {
  MacroDir m(long_head + long_body + "ENDE MAKRO\n");
  ASSERT_EQ(m.dir.run_dravomac({"ANL"}).status, 0);
  const std::string head =
      "Version           8\n"
      "Bildpointer       0\n"
      "Dlgpointer        0      0\n"
      "Version 1, 2      0      0\n"
      "TITEL           951      0      0 \n"
      "INTOA           715    113     11\n"
      "DBLOA           716    124     10\n"
      "PKTOA           717    134      1\n"
      "STROA           718    135      4\n";
  const std::string assignment =
      "SETINT          724    114      1\n"
      "ASSINT          721    124    114\n";
  EXPECT_EQ(m.dir.read("KORV2D.INT"), head + repeated(assignment, 60000) + "MAKEND          501\n");
}

// The listing file is written over, not truncated first: an older, longer
// listing must still be gone after every kind of run, with the new listing
// or nothing in its place.
TEST(CompileRun, OlderLongerListingIsReplacedWhole) {
  struct Case {
    const char* what;
    std::string source;
    bool definitions;
    int status;
  };
  const Case cases[] = {
      {"accepted", "BEGIN MAKRO ANL\nINTEGER A\nA = 1\nENDE MAKRO\n", true, 0},
      {"accepted with errors", "BEGIN MAKRO ANL\nB = 1\nENDE MAKRO\n", true, 1},
      {"parser gave up", "\n\n", true, 1},
      {"definition file missing", "BEGIN MAKRO ANL\n", false, 1},
  };
  const std::string old_listing = repeated("SETINT          724    114      1\n", 5000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir fresh;
    fresh.write("ANL.M2S", c.source);
    if (c.definitions) fresh.write("KORV2D.BEF", standard_definitions());
    ASSERT_EQ(fresh.run_dravomac({"ANL"}).status, c.status);

    ScratchDir used;
    used.write("ANL.M2S", c.source);
    if (c.definitions) used.write("KORV2D.BEF", standard_definitions());
    used.write("KORV2D.INT", old_listing);
    EXPECT_EQ(used.run_dravomac({"ANL"}).status, c.status);
    EXPECT_EQ(used.read("KORV2D.INT"), fresh.read("KORV2D.INT"));
  }
}

// Sources that would lose part of their text: a line longer than the
// scanner's 511 characters, a reference to a string that is not defined.
// Losing text that is not a comment is an error, counted like any other: the
// run ends with status 1 and the old output stays.
TEST(CompileRun, SourceTextThatWouldBeLostIsAnError) {
  const std::string head = "BEGIN MAKRO ANL\nINTEGER A\nCHARACTER S\n";
  // 511 characters, cut after the last of them as a whole expression.
  const std::string full_line = "A = 1" + repeated(" + 1", 126) + "  ";
  const struct {
    const char* what;
    std::string line;
    int status;
    std::string err;
  } cases[] = {
      {"text cut from an overlong line", full_line + " + 1", 1,
       " Fehler 6 in Zeile 4: Zeile zu lang (mehr als 511 Zeichen)\n"},
      {"string cut from an overlong line", "S = \"" + std::string(600, 's') + "\"", 1,
       " Fehler 6 in Zeile 4: Zeile zu lang (mehr als 511 Zeichen)\n"},
      {"a line of 511 characters", full_line, 0, ""},
      {"comment cut from an overlong line", "A = 1 // " + std::string(600, 'k'), 0, ""},
      {"undefined string inside a line", "S = \"x@7y\"", 1, "Zeile 4: String-7 nicht definiert!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MacroDir m(head + c.line + "\nENDE MAKRO\n");
    m.dir.write("ANL.M2E", "old output");
    const RunResult r = m.dir.run_dravomac({"ANL"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    const std::string verdict = c.status == 0 ? " interpretieren ok\n ANL.DLL not found \n" : " 1 Fehler gefunden\n";
    ASSERT_GE(r.out.size(), verdict.size());
    EXPECT_EQ(r.out.substr(r.out.size() - verdict.size()), verdict);
    EXPECT_EQ(m.dir.read("ANL.M2E") == "old output", c.status != 0);
  }
}

TEST(CompileRun, ExistingFinalFileIsReplacedBySuccess) {
  MacroDir m("BEGIN MAKRO ANL\n");
  m.dir.write("ANL.M2E", "old output");
  const RunResult r = m.dir.run_dravomac({"ANL.M2S"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(m.dir.read("ANL.M2E").substr(0, 8), std::string("M2E \x08\0\0\0", 8));
  EXPECT_FALSE(m.dir.exists("$$$.M2E"));
}

}  // namespace
}  // namespace korvtest
