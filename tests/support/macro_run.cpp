#include "support/macro_run.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace korvtest {

namespace {

void put_le32(std::string& bytes, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
}

void put_name(std::string& bytes, const std::string& name) {
  std::string field = name.substr(0, 12);
  field.resize(12, ' ');
  bytes += field;
}

}  // namespace

std::string definition_file_bytes(const std::vector<Menu>& menus,
                                  const std::vector<Parameter>& parameters, int32_t version) {
  std::string bytes;
  put_le32(bytes, static_cast<int32_t>(menus.size() + 1));
  put_le32(bytes, static_cast<int32_t>(parameters.size()));
  put_le32(bytes, version);
  bytes += std::string(8, '\0');
  for (const Menu& m : menus) {
    put_le32(bytes, m.number);
    put_name(bytes, m.name);
    put_le32(bytes, m.mbe ? 1 : 0);
  }
  for (const Parameter& p : parameters) {
    put_le32(bytes, p.code);
    put_name(bytes, p.name);
    put_le32(bytes, p.type);
  }
  return bytes;
}

std::string standard_definitions() {
  return definition_file_bytes(
      {{3000, "ZEICHNEN"}, {3100, "TEXT"}, {15000, "EB"}, {16000, "EBAUS"},
       {4000, "PLOTTEN", true}},
      {{12, "LAYER", 1}, {13, "RADIUS", 2}, {14, "NAME", 4}, {15, "BLATT", 1004}});
}

ScratchDir::ScratchDir() : ScratchFolder("dravo") {
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "KORV2D_BEF" && name != "HOME" && name != "XDG_CONFIG_HOME") {
      environment_.push_back(entry);
    }
  }
  environment_.push_back("HOME=" + path());
  environment_.push_back("XDG_CONFIG_HOME=" + path() + "/.config");
}

void ScratchDir::set_environment(const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  std::erase_if(environment_, [&](const std::string& entry) { return entry.starts_with(prefix); });
  environment_.push_back(prefix + value);
}

namespace {

// Starts dravomac in dir with its console streams in files named by tag,
// or both into the pipe end pipe_out when it is given.
pid_t start_dravomac(const std::string& dir, const std::vector<std::string>& arguments,
                     const std::string& argument0, const std::string& tag,
                     std::vector<std::string> environment, const int* pipe_ends = nullptr) {
  std::vector<std::string> args = {argument0};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  if (pipe_ends != nullptr) {
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, (dir + "/.stdout" + tag).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir + "/.stderr" + tag).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, DRAVOMAC_PATH, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A run that has not ended after this long hangs (a FIFO it waits for):
// it is killed, and its status shows the signal.
constexpr auto run_deadline = std::chrono::seconds(120);

int wait_status(pid_t pid) {
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + run_deadline;
  int wstatus = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Starts dravomac in dir under conditions: the limit needs a process of its
// own before the program starts, so this one forks.
pid_t start_dravomac_under(const std::string& dir, const std::vector<std::string>& arguments,
                           const ScratchDir::Conditions& conditions,
                           std::vector<std::string> environment) {
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {"./dravomac"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out_path = conditions.stdout_path.empty() ? dir + "/.stdout" : conditions.stdout_path;
  const std::string err_path = dir + "/.stderr";
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only calls that are safe between fork and exec.
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0) _exit(126);
  if (conditions.file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(conditions.file_size_limit),
                       static_cast<rlim_t>(conditions.file_size_limit)};
    // Ignored, the signal of a write past the limit leaves the write failing.
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  execve(DRAVOMAC_PATH, argv.data(), envp.data());
  _exit(127);
}

}  // namespace

RunResult ScratchDir::collect(pid_t pid, const std::string& tag) const {
  RunResult result;
  result.status = wait_status(pid);
  result.out = read(".stdout" + tag);
  result.err = read(".stderr" + tag);
  std::filesystem::remove(path() + "/.stdout" + tag);
  std::filesystem::remove(path() + "/.stderr" + tag);
  return result;
}

RunResult ScratchDir::run_dravomac(const std::vector<std::string>& arguments,
                                   const std::string& argument0) const {
  return collect(korvtest::start_dravomac(path(), arguments, argument0, "", environment_), "");
}

RunResult ScratchDir::run_dravomac_one_pipe(const std::vector<std::string>& arguments) const {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = korvtest::start_dravomac(path(), arguments, "./dravomac", "", environment_, ends);
  close(ends[1]);
  RunResult result;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  result.status = wait_status(pid);
  return result;
}

RunResult ScratchDir::run_dravomac_under(const Conditions& conditions,
                                         const std::vector<std::string>& arguments) const {
  return collect(start_dravomac_under(path(), arguments, conditions, environment_), "");
}

int ScratchDir::start_dravomac(const std::vector<std::string>& arguments) const {
  return korvtest::start_dravomac(path(), arguments, "./dravomac", "", environment_);
}

RunResult ScratchDir::finish_dravomac(int pid) const { return collect(pid, ""); }

std::vector<RunResult> ScratchDir::run_dravomac_together(
    const std::vector<std::vector<std::string>>& argument_lists) const {
  std::vector<pid_t> pids;
  for (std::size_t i = 0; i < argument_lists.size(); ++i) {
    pids.push_back(korvtest::start_dravomac(path(), argument_lists[i], "./dravomac", std::to_string(i), environment_));
  }
  std::vector<RunResult> results;
  for (std::size_t i = 0; i < pids.size(); ++i) results.push_back(collect(pids[i], std::to_string(i)));
  return results;
}

}  // namespace korvtest
