// kvzgen's own cases: a list as an editor on Windows saves it, a list at
// and past the longest kvzgen reads, and a run ended by a signal while it
// writes a large log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tool_run.h"

namespace {

const std::string period_line = "2024-03-04 08:05 12:30:15 quendrix\n";

TEST(KvzgenList, StartingWithAByteOrderMarkGivesTheSameLog) {
  toolrun::ScratchDir dir;
  dir.write("plain.txt", period_line + "# a comment\n" + period_line);
  dir.write("bom.txt", "\xEF\xBB\xBF" + period_line + "# a comment\n" + period_line);
  const toolrun::RunResult plain = toolrun::run_program(KVZGEN_PATH, {"plain.txt", "plain.kvz"}, dir.path());
  const toolrun::RunResult bom = toolrun::run_program(KVZGEN_PATH, {"bom.txt", "bom.kvz"}, dir.path());
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(bom.status, 0) << bom.err;
  EXPECT_EQ(bom.err, "");
  EXPECT_EQ(dir.read("bom.kvz"), dir.read("plain.kvz"));
  EXPECT_EQ(dir.read("bom.kvz").size(), 3u * 56u);
}

// A list of exactly the longest size is read (here it fails on its first
// line, which is all that is read of it); one byte more is refused before
// anything is read. The files are sparse: only their sizes cost.
TEST(KvzgenList, LongerThanTheLongestIsRefusedBeforeItIsRead) {
  constexpr off_t longest = 268435456;  // 256 MiB
  const struct {
    off_t size;
    std::string message;
  } cases[] = {
      {longest, "kvzgen: list.txt:1: bad date (YYYY-MM-DD)\n"},
      {longest + 1,
       "kvzgen: cannot read list.txt: larger than 268435456 bytes, the longest list kvzgen reads (use "
       "--generate for larger logs)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    toolrun::ScratchDir dir;
    dir.write("list.txt", "2024-13-04 08:05 12:30 quendrix\n");
    ASSERT_EQ(::truncate(dir.file("list.txt").c_str(), c.size), 0);
    const toolrun::RunResult run = toolrun::run_program(KVZGEN_PATH, {"list.txt", "out.kvz"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"list.txt"});
  }
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class KvzgenInterrupted : public testing::TestWithParam<SignalCase> {};

// Started on the largest generated log, the run is ended by the signal as
// soon as its temporary holds bytes: it must end by that signal and leave
// nothing behind.
TEST_P(KvzgenInterrupted, LeavesNoTemporary) {
  toolrun::ScratchDir dir;
  const int signal = GetParam().signal;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // As a shell starts it in the foreground, whatever the test runner ignores.
    std::signal(signal, SIG_DFL);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::execl(KVZGEN_PATH, KVZGEN_PATH, "--generate", "38347921", "out.kvz", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  bool writing = false;
  for (int i = 0; i < 3000 && !writing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::string> names = dir.entries();
    struct stat st {};
    writing = names.size() == 1 && names[0].rfind(".out.kvz.", 0) == 0 &&
              ::stat(dir.file(names[0]).c_str(), &st) == 0 && st.st_size > 0;
  }
  ::kill(pid, signal);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(writing) << "the run wrote no temporary";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kvzgen, KvzgenInterrupted,
                         testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
