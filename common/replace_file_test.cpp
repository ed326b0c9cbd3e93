#include "replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace korv {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/replace_file_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string read(const std::string& file) {
    std::ostringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
  }
  // Everything in the directory: no temporary may be left behind.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(ReplaceFileTest, CommitReplacesTheTargetWhole) {
  write(path("t"), "old contents");
  ::chmod(path("t").c_str(), 0640);
  ReplacementFile out;
  FileError error;
  ASSERT_TRUE(out.open(path("t"), error));
  std::fputs("new", out.stream());
  EXPECT_EQ(read(path("t")), "old contents");
  ASSERT_TRUE(out.commit(error)) << error.describe();
  EXPECT_EQ(read(path("t")), "new");
  EXPECT_EQ(fs::status(path("t")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
  write(path("t"), "old");
  {
    ReplacementFile out;
    FileError error;
    ASSERT_TRUE(out.open(path("t"), error));
    std::fputs("half written", out.stream());
  }
  EXPECT_EQ(read(path("t")), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, ALinkIsFollowedAndStaysALink) {
  write(path("real"), "old");
  fs::create_symlink("real", path("link"));
  ReplacementFile out;
  FileError error;
  ASSERT_TRUE(out.open(path("link"), error));
  std::fputs("new", out.stream());
  ASSERT_TRUE(out.commit(error));
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(read(path("real")), "new");
}

// A device cannot be replaced by a rename: it is written directly and is
// never removed, also when the write fails.
TEST_F(ReplaceFileTest, ADeviceIsWrittenDirectlyAndKept) {
  fs::create_symlink("/dev/full", path("full"));
  ReplacementFile out;
  FileError error;
  ASSERT_TRUE(out.open(path("full"), error));
  std::fputs("text", out.stream());
  EXPECT_FALSE(out.commit(error));
  EXPECT_EQ(error.code, ENOSPC);
  EXPECT_EQ(error.describe(), "Schreiben /dev/full: " + std::string(std::strerror(ENOSPC)));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_symlink(path("full")));
}

TEST_F(ReplaceFileTest, ADirectoryIsRefused) {
  fs::create_directory(path("d"));
  ReplacementFile out;
  FileError error;
  EXPECT_FALSE(out.open(path("d"), error));
  EXPECT_EQ(error.code, EISDIR);
  EXPECT_TRUE(fs::is_directory(path("d")));
}

TEST_F(ReplaceFileTest, MoveIntoPlaceReplacesAndRemovesTheSource) {
  write(path("new"), "new");
  write(path("t"), "old");
  FileError error;
  ASSERT_TRUE(move_into_place(path("new"), path("t"), error));
  EXPECT_EQ(read(path("t")), "new");
  EXPECT_FALSE(fs::exists(path("new")));
}

// /dev/shm is a file system of its own on Linux: a rename to it fails with
// EXDEV, so the move copies.
TEST_F(ReplaceFileTest, MoveIntoPlaceCopiesAcrossFileSystems) {
  char pattern[] = "/dev/shm/replace_file_test.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm";
  const fs::path other = pattern;
  const std::string target = (other / "t").string();
  write(target, "old");
  write(path("new"), "new contents");
  FileError error;
  const bool moved = move_into_place(path("new"), target, error);
  EXPECT_TRUE(moved) << error.describe();
  EXPECT_EQ(read(target), "new contents");
  EXPECT_FALSE(fs::exists(path("new")));
  EXPECT_EQ(std::distance(fs::directory_iterator(other), {}), 1);
  fs::remove_all(other);
}

}  // namespace
}  // namespace korv
