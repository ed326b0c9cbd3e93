// Inputs that are not what a run can read: a directory, a FIFO or a socket
// where the source, the definition file or the dialog file should be, a
// dialog file too large for the compiled macro's header, a source larger
// than any. Each ends the run
// with status 1 and a fatal line naming the file, before the compiled macro
// is replaced, and without waiting for a FIFO's writer.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";
// What a run of the source below prints before it looks for the dialog file.
const std::string summary = banner + " 1 Zeilen\n Progcount: 44\n";

void make_directory(const ScratchDir& dir, const std::string& name) {
  std::filesystem::create_directory(dir.path() + "/" + name);
  dir.write(name + "/inside", "a directory that is not empty");
}

void make_fifo(const ScratchDir& dir, const std::string& name) {
  ASSERT_EQ(mkfifo((dir.path() + "/" + name).c_str(), 0644), 0);
}

// A bound Unix socket: stat() finds it, open() fails.
void make_socket(const ScratchDir& dir, const std::string& name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = dir.path() + "/" + name;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A sparse file of the given size.
void make_sized(const ScratchDir& dir, const std::string& name, long long size) {
  dir.write(name, "");
  ASSERT_EQ(truncate((dir.path() + "/" + name).c_str(), size), 0);
}

struct InputCase {
  const char* what;
  std::function<void(const ScratchDir&)> make;
  std::string out;
  std::string err;
};

std::string case_name(const testing::TestParamInfo<InputCase>& info) { return info.param.what; }
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }

class RefusedInput : public testing::TestWithParam<InputCase> {};

TEST_P(RefusedInput, EndsTheRunAndKeepsTheOldOutput) {
  const InputCase& c = GetParam();
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("ANL.M2S", "BEGIN MAKRO ANL\n");
  dir.write("ANL.M2E", "old output");
  c.make(dir);
  const RunResult r = dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(dir.read("ANL.M2E"), "old output");
}

// 2147483647 minus the 44 bytes of the compiled macro.
constexpr long long dialog_room = 2147483603;

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedInput,
    testing::Values(
        InputCase{"SourceIsADirectory",
                  [](const ScratchDir& d) {
                    std::filesystem::remove(d.path() + "/ANL.M2S");
                    make_directory(d, "ANL.M2S");
                  },
                  banner,
                  "ERROR: ANL.M2S ( 21; Is a directory)\n"
                  " ANL.M2S: keine Datei, sondern ein Verzeichnis\n"},
        InputCase{"SourceIsAFifo",
                  [](const ScratchDir& d) {
                    std::filesystem::remove(d.path() + "/ANL.M2S");
                    make_fifo(d, "ANL.M2S");
                  },
                  banner,
                  "ERROR: ANL.M2S ( 22; Invalid argument)\n"
                  " ANL.M2S: keine Datei, sondern eine FIFO\n"},
        InputCase{"DefinitionFileIsADirectory",
                  [](const ScratchDir& d) {
                    std::filesystem::remove(d.path() + "/KORV2D.BEF");
                    make_directory(d, "KORV2D.BEF");
                  },
                  banner,
                  "ERROR: KORV2D.BEF ( 21; Is a directory)\n"
                  " ./KORV2D.BEF: keine Datei, sondern ein Verzeichnis\n"},
        InputCase{"DefinitionFileIsAFifo",
                  [](const ScratchDir& d) {
                    std::filesystem::remove(d.path() + "/KORV2D.BEF");
                    make_fifo(d, "KORV2D.BEF");
                  },
                  banner,
                  "ERROR: KORV2D.BEF ( 22; Invalid argument)\n"
                  " ./KORV2D.BEF: keine Datei, sondern eine FIFO\n"},
        InputCase{"DefinitionFileIsCut",
                  [](const ScratchDir& d) { d.write("KORV2D.BEF", standard_definitions().substr(0, 50)); },
                  banner,
                  "\n KORV2D.BEF hat falsche Version (1400): 1400\n"
                  "ERROR: KORV2D.BEF ( 0; Success)\n"
                  " ./KORV2D.BEF: zu kurz (50 Bytes, gebraucht 200)\n"},
        InputCase{"DialogFileIsADirectory", [](const ScratchDir& d) { make_directory(d, "ANL.DLL"); },
                  summary,
                  "ERROR: ANL.DLL ( 21; Is a directory)\n"
                  " ANL.DLL: keine Datei, sondern ein Verzeichnis\n"},
        InputCase{"DialogFileIsAFifo", [](const ScratchDir& d) { make_fifo(d, "ANL.DLL"); }, summary,
                  "ERROR: ANL.DLL ( 22; Invalid argument)\n"
                  " ANL.DLL: keine Datei, sondern eine FIFO\n"},
        InputCase{"DialogFileIsASocket", [](const ScratchDir& d) { make_socket(d, "ANL.DLL"); }, summary,
                  "ERROR: ANL.DLL ( 6; No such device or address)\n"
                  " ANL.DLL: keine Datei, sondern ein Socket\n"},
        InputCase{"DialogFileTooLargeForTheHeader",
                  [](const ScratchDir& d) { make_sized(d, "ANL.DLL", dialog_room + 1); }, summary,
                  "ERROR: ANL.DLL ( 27; File too large)\n"
                  " ANL.DLL: zu gross (2147483604 Bytes; hinter dem Makro ist Platz fuer 2147483603)\n"},
        InputCase{"DialogFileOverTwoGibibytes",
                  [](const ScratchDir& d) { make_sized(d, "ANL.DLL", 3LL << 30); }, summary,
                  "ERROR: ANL.DLL ( 27; File too large)\n"
                  " ANL.DLL: zu gross (3221225472 Bytes; hinter dem Makro ist Platz fuer 2147483603)\n"},
        InputCase{"SourceOnePastTheLargest",
                  [](const ScratchDir& d) { make_sized(d, "ANL.M2S", 2147483648LL); }, banner,
                  "ERROR: ANL.M2S ( 27; File too large)\n"
                  " ANL.M2S: zu gross (2147483648 Bytes; eine Quelle hat hoechstens 2147483647)\n"}),
    case_name);

// A source of the largest size is taken: this one's Ctrl-Z ends its text at
// once, so it compiles as a source without a macro.
TEST(InputFileSize, SourceOfTheLargestSizeIsRead) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("ANL.M2S", "\x1a");
  ASSERT_EQ(truncate((dir.path() + "/ANL.M2S").c_str(), 2147483647LL), 0);
  const RunResult r = dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.read("ANL.M2E"), "M2E ");
}

// Permissions do not hold back root, for whom every file is readable.
TEST(RefusedInputFile, UnreadableDialogFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("ANL.M2S", "BEGIN MAKRO ANL\n");
  dir.write("ANL.M2E", "old output");
  dir.write("ANL.DLL", "dialog");
  ASSERT_EQ(chmod((dir.path() + "/ANL.DLL").c_str(), 0), 0);
  const RunResult r = dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, summary);
  EXPECT_EQ(r.err, "ERROR: ANL.DLL ( 13; Permission denied)\n");
  EXPECT_EQ(dir.read("ANL.M2E"), "old output");
}

}  // namespace
}  // namespace korvtest
