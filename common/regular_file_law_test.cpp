// What either side of the platform layer does with what can stand where an
// input is expected (the Windows build runs these under Wine).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "regular_file.h"
#include "test_folder.h"

namespace korv {
namespace {

// A folder is refused as a folder (not with "Permission denied", as the
// Windows C library has it), a missing file as missing, and a regular file
// is opened with its size, under a name with umlauts too.
TEST(RegularFileLaw, OnlyARegularFileIsOpenedAndAFolderIsToldAsOne) {
  const korvtest::TestFolder folder;
  folder.write("leer", "");
  folder.write("GRÖSSE.M2S", "12345");
  folder.make_folder("Ordner");
  folder.make_folder("Größe");
  const struct {
    std::string name;
    int code;
    FileKind kind;
    std::int64_t size;
  } cases[] = {
      {"leer", 0, FileKind::none, 0},
      {"GRÖSSE.M2S", 0, FileKind::none, 5},
      {"fehlt", ENOENT, FileKind::none, 0},
      {"Ordner", EISDIR, FileKind::directory, 0},
      {"Größe", EISDIR, FileKind::directory, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t size = -1;
    RegularFileRefusal refusal;
    const int fd = open_regular_file(folder.file(c.name), size, refusal);
    EXPECT_EQ(fd >= 0, c.code == 0);
    EXPECT_EQ(refusal.code, c.code);
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(size, c.size);
    if (fd >= 0) ::close(fd);
  }
}

// Opened for writing, a new file is made under the name given, and a
// folder is refused as one before anything is written.
TEST(RegularFileLaw, AFileOpenedForWritingIsMadeUnderItsNameAndAFolderRefused) {
  const korvtest::TestFolder folder;
  RegularFileRefusal refusal;
  const int fd = open_regular_file(folder.file("ZEIT-ä.kvz"), O_RDWR | O_CREAT, 0666, refusal);
  ASSERT_GE(fd, 0) << refusal.code;
  EXPECT_EQ(::write(fd, "abc", 3), 3);
  ::close(fd);
  EXPECT_EQ(folder.read("ZEIT-ä.kvz"), "abc");

  folder.make_folder("Ordner");
  EXPECT_LT(open_regular_file(folder.file("Ordner"), O_RDWR | O_CREAT, 0666, refusal), 0);
  EXPECT_EQ(refusal.code, EISDIR);
  EXPECT_EQ(refusal.kind, FileKind::directory);
}

}  // namespace
}  // namespace korv
