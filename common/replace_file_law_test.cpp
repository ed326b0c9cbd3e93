// What either side of the platform layer promises of a replaced file (the
// Windows build runs these under Wine, where ReplaceFileW and MoveFileExW
// do the work).
#include <cerrno>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "replace_file.h"
#include "test_folder.h"

namespace korv {
namespace {

// Readers see the old file until the commit and the whole new one after
// it, under a name with umlauts too; no temporary is left.
TEST(ReplaceFileLaw, ACommitPutsTheWholeNewFileInPlaceOfTheOld) {
  for (const std::string name : {"ANL.M2E", "GRÖSSE.M2E"}) {
    SCOPED_TRACE(name);
    const korvtest::TestFolder folder;
    folder.write(name, "old contents");
    ReplacementFile out;
    FileError error;
    ASSERT_TRUE(out.open(folder.file(name), error)) << error.describe();
    std::fputs("new", out.stream());
    EXPECT_EQ(folder.read(name), "old contents");
    ASSERT_TRUE(out.commit(error)) << error.describe();
    EXPECT_EQ(folder.read(name), "new");
    EXPECT_EQ(folder.entries(), 1u);
  }
}

// A replacement given up, and a move of a file that is not there, leave
// the old file whole and nothing beside it.
TEST(ReplaceFileLaw, AReplacementThatFailsLeavesTheOldFileWhole) {
  const korvtest::TestFolder folder;
  folder.write("GRÖSSE.M2E", "old");
  {
    ReplacementFile out;
    FileError error;
    ASSERT_TRUE(out.open(folder.file("GRÖSSE.M2E"), error));
    std::fputs("half written", out.stream());
  }
  EXPECT_EQ(folder.read("GRÖSSE.M2E"), "old");
  EXPECT_EQ(folder.entries(), 1u);

  FileError error;
  EXPECT_FALSE(move_into_place(folder.file("fehlt"), folder.file("GRÖSSE.M2E"), error));
  EXPECT_EQ(error.code, ENOENT);
  EXPECT_EQ(folder.read("GRÖSSE.M2E"), "old");
  EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace
}  // namespace korv
