// dravomac --check: the diagnostics dravomac prints, one a line with the
// file's name, a summary line, no file written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/law_corpus.h"
#include "support/macro_run.h"

namespace korvtest {
namespace {

// What --check says for the diagnostics a run printed to err, read from
// that text itself.
std::string check_lines(const std::string& file, const std::string& err) {
  static const std::vector<std::pair<std::regex, std::string>> forms = {
      {std::regex(R"( Fehler (\d+) in Zeile (\d+): ([^\n]*)\n)"), ":$2: Fehler $1: $3"},
      {std::regex(R"( Syntax - Fehler in Zeile (\d+) \n)"), ":$1: Syntaxfehler"},
      {std::regex(R"( Zu viele Fehler ! \n Interpretieren abgebrochen\n)"),
       ": Zu viele Fehler ! Interpretieren abgebrochen"},
      {std::regex(R"(Zeile (\d+): ([^\n]*?)(?=Zeile \d+: |\n|$)\n?)"), ":$1: $2"},
      {std::regex(R"(([^\n]*)\n?)"), ": $1"},
  };
  std::string lines;
  auto at = err.cbegin();
  while (at != err.cend()) {
    for (const auto& [form, said] : forms) {
      std::smatch m;
      if (!std::regex_search(at, err.cend(), m, form, std::regex_constants::match_continuous)) continue;
      lines += file + m.format(said) + "\n";
      at = m[0].second;
      break;
    }
  }
  return lines;
}

// Every file in dir with its contents.
std::map<std::string, std::string> contents(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_regular_file() ? dir.read(name) : "(folder)";
  }
  return files;
}

TEST(CheckRun, ReportsWhatDravomacPrintsForEveryLawMacroAndWritesNothing) {
  const std::string bef = law_definitions();
  for (const LawSource& s : law_sources()) {
    SCOPED_TRACE(s.base);
    const std::string file = s.base + ".M2S";
    ScratchDir compiled;
    compiled.write("KORV2D.BEF", bef);
    compiled.write(file, s.bytes);
    const RunResult program = compiled.run_dravomac({s.base});

    ScratchDir checked;
    checked.write("KORV2D.BEF", bef);
    checked.write(file, s.bytes);
    const auto before = contents(checked);
    const RunResult check = checked.run_dravomac({"--check", file});
    EXPECT_EQ(check.out, check_lines(file, program.err) + "1 Dateien geprueft, " +
                             (program.status == 0 ? "0" : "1") + " mit Fehlern\n");
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.status, program.status);
    EXPECT_EQ(contents(checked), before);
  }
}

TEST(CheckRun, EveryFileIsCheckedAndCountedThoughOneIsMissingOrNoFile) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("GUT.M2S", "BEGIN MAKRO GUT\nINTEGER A\nA = 1\nENDE MAKRO\n");
  dir.write("FALSCH.M2S", "BEGIN MAKRO FALSCH\nINTEGER A\nB = 1\nA = = 2\nENDE MAKRO\n");
  std::filesystem::create_directory(dir.path() + "/ORDNER.M2S");
  const RunResult r = dir.run_dravomac({"--check", "GUT.M2S", "FEHLT.M2S", "FALSCH.M2S", "ORDNER.M2S"});
  EXPECT_EQ(r.out,
            "FEHLT.M2S: nicht lesbar (No such file or directory)\n"
            "FALSCH.M2S:3: Fehler 201: Variable nicht deklariert\n"
            "FALSCH.M2S:4: Fehler 4: Unbekannter Variablentyp \n"
            "FALSCH.M2S:4: Syntaxfehler\n"
            "FALSCH.M2S:4: Syntaxfehler\n"
            "ORDNER.M2S: keine Datei, sondern ein Verzeichnis\n"
            "4 Dateien geprueft, 3 mit Fehlern\n");
  EXPECT_EQ(r.status, 1);
}

// Only a regular file no larger than the largest source is read: a FIFO
// does not hold the check, a device is not read without end, and a file one
// byte too large is refused before it is read. A name's controls are shown
// as escapes.
TEST(CheckRun, RefusesWhatNoSourceCanBe) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  ASSERT_EQ(mkfifo((dir.path() + "/FIFO.M2S").c_str(), 0644), 0);
  dir.write("GROSS.M2S", "");
  ASSERT_EQ(truncate((dir.path() + "/GROSS.M2S").c_str(), 2147483648LL), 0);
  const RunResult r =
      dir.run_dravomac({"--check", "FIFO.M2S", "/dev/zero", "GROSS.M2S", "A\x1b]0;X\x07.M2S"});
  EXPECT_EQ(r.out,
            "FIFO.M2S: keine Datei, sondern eine FIFO\n"
            "/dev/zero: keine Datei, sondern ein Geraet\n"
            "GROSS.M2S: zu gross (2147483648 Bytes; eine Quelle hat hoechstens 2147483647)\n"
            "A\\x1b]0;X\\x07.M2S: nicht lesbar (No such file or directory)\n"
            "4 Dateien geprueft, 4 mit Fehlern\n");
  EXPECT_EQ(r.status, 1);
}

TEST(CheckRun, TwoGoodFilesInOneCallSucceed) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("EINS.M2S", "BEGIN MAKRO EINS\nENDE MAKRO\n");
  dir.write("ZWEI.M2S", "BEGIN MAKRO ZWEI\nINTEGER A\nA = 2\nENDE MAKRO\n");
  const RunResult r = dir.run_dravomac({"--check", "EINS.M2S", "ZWEI.M2S"});
  EXPECT_EQ(r.out, "2 Dateien geprueft, 0 mit Fehlern\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(CheckRun, MissingDefinitionFileIsFatalAsForARun) {
  ScratchDir dir;
  dir.write("EINS.M2S", "BEGIN MAKRO EINS\nENDE MAKRO\n");
  const RunResult r = dir.run_dravomac({"--check", "EINS.M2S"});
  const RunResult run = dir.run_dravomac({"EINS.M2S"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, run.err);
  EXPECT_EQ(r.err.substr(0, 50), "ERROR: KORV2D.BEF ( 2; No such file or directory)\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace korvtest
