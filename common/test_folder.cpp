#include "test_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace korvtest {

namespace fs = std::filesystem;

namespace {

fs::path utf8_path(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

}  // namespace

TestFolder::TestFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = fs::temp_directory_path() / ("korv_platform_test." + std::to_string(random()));
    if (fs::create_directory(path_)) return;
  }
  throw std::runtime_error("no test folder");
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TestFolder::file(const std::string& name) const {
  const std::u8string folder = path_.u8string();
  return std::string(folder.begin(), folder.end()) + "/" + name;
}

void TestFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(utf8_path(file(name)), std::ios::binary) << bytes;
}

void TestFolder::make_folder(const std::string& name) const { fs::create_directory(utf8_path(file(name))); }

void TestFolder::link(const std::string& name, const std::string& second_name) const {
  fs::create_hard_link(utf8_path(file(name)), utf8_path(file(second_name)));
}

std::string TestFolder::read(const std::string& name) const {
  std::ifstream in(utf8_path(file(name)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestFolder::exists(const std::string& name) const { return fs::exists(utf8_path(file(name))); }

std::size_t TestFolder::entries() const {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
}

}  // namespace korvtest
