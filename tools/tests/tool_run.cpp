#include "tool_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace toolrun {

namespace fs = std::filesystem;

std::vector<std::string> ScratchDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> ScratchDir::snapshot() const {
  std::map<std::string, std::string> contents;
  for (const std::string& name : entries()) {
    const fs::path path = file(name);
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) {
      contents[name] = "-> " + fs::read_symlink(path).string();
    } else if (fs::is_directory(status)) {
      contents[name] = "(folder)";
    } else if (fs::is_regular_file(status)) {
      contents[name] = read(name);
    } else {
      contents[name] = "(device)";
    }
  }
  return contents;
}

namespace {

// Reads both pipes until the program has closed them.
void collect(int out_fd, int err_fd, RunResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    if (::poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

[[noreturn]] void start_child(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory, RunLimits limits, int out_fd, int err_fd) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (::chdir(directory.c_str()) != 0) ::_exit(126);
  ::dup2(out_fd, 1);
  ::dup2(err_fd, 2);
  if (limits.file_bytes >= 0) {
    const rlimit limit{static_cast<rlim_t>(limits.file_bytes), static_cast<rlim_t>(limits.file_bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // A write beyond the limit then fails with EFBIG instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, RunLimits limits) {
  int out_pipe[2], err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe");
  }
  const pid_t pid = ::fork();
  if (pid == 0) start_child(program, arguments, directory, limits, out_pipe[1], err_pipe[1]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  RunResult result;
  collect(out_pipe[0], err_pipe[0], result);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) throw std::runtime_error("program not run");
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace toolrun
