#include "input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace korvtools {
namespace {

namespace fs = std::filesystem;

class InputFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvinput.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(path("list.txt")) << "12345";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

TEST_F(InputFile, OnlyARegularFileWithinTheLimitIsRead) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  fs::create_directory(path("folder"));
  const struct {
    std::string path;
    std::size_t limit;
    const char* error;  // empty: read
  } cases[] = {
      {path("list.txt"), 5, ""},
      {path("list.txt"), 4, "larger than 4 bytes"},
      {path("folder"), 100, "Is a directory"},
      {path("pipe"), 100, "not a regular file"},
      {"/dev/zero", 100, "not a regular file"},
      {path("missing"), 100, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const auto bytes = read_input_file(c.path, c.limit, error);
    EXPECT_EQ(bytes.has_value(), *c.error == '\0');
    EXPECT_EQ(error, c.error);
    if (bytes) {
      EXPECT_EQ(*bytes, "12345");
    }
  }
}

TEST_F(InputFile, TheSameFileIsKnownThroughLinksOfEitherKind) {
  fs::create_symlink("list.txt", path("soft"));
  fs::create_hard_link(path("list.txt"), path("hard"));
  std::ofstream(path("other.txt")) << "12345";
  EXPECT_TRUE(is_same_file(path("list.txt"), path("list.txt")));
  EXPECT_TRUE(is_same_file(path("list.txt"), path("soft")));
  EXPECT_TRUE(is_same_file(path("hard"), dir_ + "/./list.txt"));
  EXPECT_FALSE(is_same_file(path("list.txt"), path("other.txt")));
  EXPECT_FALSE(is_same_file(path("list.txt"), path("missing")));
}

}  // namespace
}  // namespace korvtools
