// A fresh folder for one test of the platform layer, in the system's
// temporary folder and removed with its contents when the test is done.
// Names are UTF-8 on either side, as the programs hold them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace korvtest {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The UTF-8 name of the entry name in the folder.
  std::string file(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  void make_folder(const std::string& name) const;
  // A second name of the file name (a hard link).
  void link(const std::string& name, const std::string& second_name) const;
  // The file's bytes; empty when it cannot be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Everything in the folder (no temporary may be left behind).
  std::size_t entries() const;

 private:
  std::filesystem::path path_;
};

}  // namespace korvtest
