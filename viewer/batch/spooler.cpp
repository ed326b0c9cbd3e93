#include "spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "print_texts.h"

extern char** environ;

namespace korvzeit {
namespace {

std::string Failure(const char* reason) { return std::string(text::kPrintFailed) + reason; }

// lp's own words on standard error, which it was given as stream.
std::string ReadBack(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[512];
  while (text.size() < 4096) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    if (got == 0) break;
    text.append(buffer, got);
  }
  while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.pop_back();
  return text;
}

struct CloseFile {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// Starts argv[0] from PATH with stdin from /dev/null and stderr into
// errors, in a process group of its own so that a stuck job can be ended
// whole. Returns the process id, or the errno of the failure.
std::pair<pid_t, int> Spawn(std::vector<std::string>& args, std::FILE* errors) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (errors) posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return {error == 0 ? pid : -1, error};
}

// The exit status of pid, or nothing when it was still running at the
// deadline (it is then ended, with everything it started).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SpoolPrintFile(const std::string& file, const std::string& printer,
                                          std::chrono::milliseconds timeout) {
  std::vector<std::string> args = {"lp"};
  if (!printer.empty()) {
    args.push_back("-d");
    args.push_back(printer);
  }
  args.push_back(file);

  const std::unique_ptr<std::FILE, CloseFile> errors(std::tmpfile());
  const auto [pid, error] = Spawn(args, errors.get());
  if (error == ENOENT) return Failure(text::kSpoolerMissing);
  if (pid < 0) return Failure(text::kSpoolerNotStarted) + std::strerror(error);

  const std::optional<int> status = WaitFor(pid, timeout);
  if (!status) return Failure(text::kSpoolerTimeout);
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return std::nullopt;
  std::string message = Failure(text::kSpoolerRefused);
  if (const std::string words = errors ? ReadBack(errors.get()) : std::string(); !words.empty()) {
    message += "\n" + words;
  }
  return message;
}

}  // namespace korvzeit
