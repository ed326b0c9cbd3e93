// Outputs that cannot be written or replaced: the compiled macro's final
// name on another file system or where no file can go, a file that fills up
// (a limit on the size of the files a run writes), a console output that
// cannot be written, a run interrupted while it writes its listing. A
// failure is never status 0, its message names the file and what went
// wrong, and the old compiled macro and listing stay whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";
const std::string small_macro = "BEGIN MAKRO ANL\nINTEGER A\nA = 1\nENDE MAKRO\n";

std::string repeated(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

// A scratch directory with the standard definitions and one source ANL.
struct MacroDir {
  explicit MacroDir(const std::string& source) {
    dir.write("KORV2D.BEF", standard_definitions());
    dir.write("ANL.M2S", source);
  }
  ScratchDir dir;
};

// What a run of source compiles to where nothing goes wrong.
std::string compiled(const std::string& source) {
  MacroDir m(source);
  EXPECT_EQ(m.dir.run_dravomac({"ANL"}).status, 0);
  return m.dir.read("ANL.M2E");
}

// A directory on another file system than the scratch directories
// (/dev/shm is a tmpfs); removed with everything in it.
class OtherFileSystemDir {
 public:
  OtherFileSystemDir() {
    char pattern[] = "/dev/shm/dravoXXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~OtherFileSystemDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // Empty when there is no such place here.
  const std::string& path() const { return path_; }
  bool differs_from(const std::string& other) const {
    struct stat a {}, b {};
    return !path_.empty() && stat(path_.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 &&
           a.st_dev != b.st_dev;
  }

 private:
  std::string path_;
};

TEST(OutputFiles, FinalFileOnAnotherFileSystemIsReplaced) {
  MacroDir m(small_macro);
  OtherFileSystemDir other;
  if (!other.differs_from(m.dir.path())) GTEST_SKIP() << "no second file system";
  std::ofstream(other.path() + "/OUT.M2E") << "old output";
  const RunResult r = m.dir.run_dravomac({"ANL", other.path() + "/OUT"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::ifstream in(other.path() + "/OUT.M2E", std::ios::binary);
  const std::string replaced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(replaced, compiled(small_macro));
  EXPECT_FALSE(m.dir.exists("$$$.M2E"));
  // Nothing else is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The final name cannot take the compiled macro: the specified line, then
// what was done to which file and why; the new code stays in "$$$.M2E".
TEST(OutputFiles, FinalFileThatCannotBeReplacedIsNamed) {
  const struct {
    const char* what;
    std::string output;
    std::string err;
  } cases[] = {
      {"a directory holding a file", "OUT",
       "ERROR: rename ( 21; Is a directory)\n Umbenennen OUT.M2E: Is a directory\n"},
      {"in a directory that does not exist", "NIRGENDS/OUT",
       "ERROR: rename ( 2; No such file or directory)\n"
       " Umbenennen NIRGENDS/OUT.M2E: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MacroDir m(small_macro);
    std::filesystem::create_directory(m.dir.path() + "/OUT.M2E");
    m.dir.write("OUT.M2E/inside", "kept");
    const RunResult r = m.dir.run_dravomac({"ANL", c.output});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(m.dir.read("OUT.M2E/inside"), "kept");
    EXPECT_EQ(m.dir.read("$$$.M2E"), compiled(small_macro));
  }
}

// Every output a run writes, filled up: each of them in turn is the first
// to reach the limit on a file's size.
TEST(OutputFiles, FailedWriteEndsTheRunAndNamesTheFile) {
  const struct {
    const char* what;
    std::string source;
    long limit;
    std::string err;
  } cases[] = {
      // 100 assignments: a source of 610 bytes, 2,428 of code, 7,100 of listing.
      {"listing", "BEGIN MAKRO ANL\nINTEGER A\n" + repeated("A = 1\n", 100) + "ENDE MAKRO\n", 4096,
       "ERROR: KORV2D.INT ( 27; File too large)\n Schreiben KORV2D.INT: File too large\n"},
      {"compiled file", "BEGIN MAKRO ANL\nINTEGER A\n" + repeated("A = 1\n", 100) + "ENDE MAKRO\n", 1024,
       "ERROR: $$$.M2E ( 27; File too large)\n Schreiben $$$.M2E: File too large\n"},
      // More code than the writer keeps in memory: a word finds it full.
      {"compiled file, a word of it", "BEGIN MAKRO ANL\nINTEGER A\n" + repeated("A = 1\n", 60000) + "ENDE MAKRO\n",
       1 << 19, "ERROR:   ( 27; File too large)\n Schreiben $$$.M2E: File too large\n"},
      {"prepared source", "BEGIN MAKRO ANL\nINTEGER A\n" + repeated("A = 1\n", 1000) + "ENDE MAKRO\n", 4096,
       "ERROR: $$$.M2S ( 27; File too large)\n Schreiben $$$.M2S: File too large\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MacroDir m(c.source);
    m.dir.write("ANL.M2E", "old output");
    m.dir.write("KORV2D.INT", "old listing");
    const RunResult r = m.dir.run_dravomac_under({"", c.limit}, {"ANL"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(m.dir.read("ANL.M2E"), "old output");
    const std::string listing = m.dir.read("KORV2D.INT");
    EXPECT_TRUE(listing == "old listing" || listing.empty()) << listing.substr(0, 100);
  }
}

// The listing written where every write fails (a link to /dev/full): the
// device is written directly, and the failure is named.
TEST(OutputFiles, ListingOnAFullDevice) {
  MacroDir m(small_macro);
  m.dir.write("ANL.M2E", "old output");
  std::filesystem::create_symlink("/dev/full", m.dir.path() + "/KORV2D.INT");
  const RunResult r = m.dir.run_dravomac({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "ERROR: KORV2D.INT ( 28; No space left on device)\n"
            " Schreiben /dev/full: No space left on device\n");
  EXPECT_EQ(m.dir.read("ANL.M2E"), "old output");
}

// The console texts are the run's report: when they cannot be written, the
// run has failed, and says so on the error stream.
TEST(OutputFiles, ConsoleOutputThatCannotBeWrittenFailsTheRun) {
  for (const std::string& source : {small_macro, std::string("BEGIN MAKRO ANL\nB = 1\n")}) {
    SCOPED_TRACE(source);
    MacroDir m(source);
    const RunResult r = m.dir.run_dravomac_under({"/dev/full", -1}, {"ANL"});
    EXPECT_EQ(r.status, 1);
    const std::string tail = "ERROR: Standardausgabe ( 28; No space left on device)\n";
    ASSERT_GE(r.err.size(), tail.size());
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail);
  }
}

// The first bytes of a file, "" when there is none.
std::string head_of(const std::string& path) {
  char bytes[64];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  const ssize_t got = pread(fd, bytes, sizeof bytes, 0);
  close(fd);
  return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : "";
}

// The hidden temporary that a listing is written to before it is renamed
// into place, if there is one with something written to it; "" if not.
std::string listing_temporary(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (name.rfind(".KORV2D.INT.", 0) == 0 && entry.file_size(ignored) > 0) return name;
  }
  return "";
}

// A run interrupted while it writes its listing (as soon as the listing
// shows, beside KORV2D.INT or in it) leaves a whole listing there: the old
// one or the new one, never the start of the new one over the rest of the
// old; and nothing beside it.
TEST(OutputFiles, InterruptedRunLeavesAWholeListing) {
  const std::string source = "BEGIN MAKRO ANL\nINTEGER A\n" + repeated("A = 1\n", 100000) + "ENDE MAKRO\n";
  MacroDir complete(source);
  ASSERT_EQ(complete.dir.run_dravomac({"ANL"}).status, 0);
  const std::string new_listing = complete.dir.read("KORV2D.INT");

  MacroDir m(source);
  const std::string old_listing = repeated("OLD     old listing line of another run\n", 200000);
  ASSERT_GT(old_listing.size(), new_listing.size());
  m.dir.write("KORV2D.INT", old_listing);
  const std::string listing_path = m.dir.path() + "/KORV2D.INT";
  const std::string old_head = old_listing.substr(0, 64);
  const int pid = m.dir.start_dravomac({"ANL"});
  ASSERT_GT(pid, 0);
  siginfo_t ended{};
  while (head_of(listing_path) == old_head && listing_temporary(m.dir.path()).empty() &&
         waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         ended.si_pid == 0) {
  }
  kill(pid, SIGINT);
  m.dir.finish_dravomac(pid);
  const std::string listing = m.dir.read("KORV2D.INT");
  EXPECT_TRUE(listing == old_listing || listing == new_listing)
      << listing.size() << " bytes, starting " << listing.substr(0, 40);
  for (const auto& entry : std::filesystem::directory_iterator(m.dir.path())) {
    EXPECT_NE(entry.path().filename().string().rfind(".KORV2D.INT", 0), 0u) << entry.path();
  }
}

}  // namespace
}  // namespace korvtest
