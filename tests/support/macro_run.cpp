#include "support/macro_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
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

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dravoXXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ScratchDir::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

RunResult ScratchDir::run_dravomac(const std::vector<std::string>& arguments,
                                   const std::string& argument0) const {
  const std::string program = DRAVOMAC_PATH;
  std::vector<std::string> args = {argument0};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, path_.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, (path_ + "/.stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (path_ + "/.stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = read(".stdout");
  result.err = read(".stderr");
  std::filesystem::remove(path_ + "/.stdout");
  std::filesystem::remove(path_ + "/.stderr");
  return result;
}

}  // namespace korvtest
