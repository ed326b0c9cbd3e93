#include "scratch_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace korvfuzz {

namespace {

std::string& scratch_path() {
  static std::string path;
  return path;
}

void remove_scratch_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

[[noreturn]] void give_up(const char* what) {
  std::perror(what);
  std::abort();
}

}  // namespace

const std::string& scratch_dir() {
  std::string& path = scratch_path();
  if (!path.empty()) return path;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/korvfuzz.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) give_up("mkdtemp");
  path = pattern;
  std::atexit(remove_scratch_dir);
  return path;
}

std::string scratch_file(const char* name) { return scratch_dir() + "/" + name; }

void write_file(const std::string& path, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) give_up(path.c_str());
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) give_up(path.c_str());
}

ScratchRun::ScratchRun() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0) give_up("open .");
  if (::chdir(scratch_dir().c_str()) != 0) give_up("chdir");
}

ScratchRun::~ScratchRun() {
  if (::fchdir(previous_) != 0) give_up("fchdir");
  ::close(previous_);
}

std::FILE* console(std::FILE* own) {
  if (std::getenv("KORV_FUZZ_VERBOSE") != nullptr) return own;
  static std::FILE* null = std::fopen("/dev/null", "w");
  if (null == nullptr) give_up("/dev/null");
  return null;
}

}  // namespace korvfuzz
