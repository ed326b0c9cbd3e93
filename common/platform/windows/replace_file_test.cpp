// The Windows side of replace_file.h where Windows differs: a target that
// another program holds open without letting it be deleted cannot be
// replaced, and the failed commit leaves it whole, with nothing beside it.
#include "replace_file.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "test_folder.h"
#include "windows_error.h"

namespace korv {
namespace {

TEST(WindowsReplaceFile, ATargetHeldOpenByAnotherStaysWholeWhenTheCommitFails) {
  const korvtest::TestFolder folder;
  folder.write("GRÖSSE.M2E", "old");
  const HANDLE reader = CreateFileW(windows::wide_name(folder.file("GRÖSSE.M2E")).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ReplacementFile out;
  FileError error;
  ASSERT_TRUE(out.open(folder.file("GRÖSSE.M2E"), error)) << error.describe();
  std::fputs("new", out.stream());
  EXPECT_FALSE(out.commit(error));
  EXPECT_EQ(error.code, EACCES) << error.describe();
  CloseHandle(reader);
  EXPECT_EQ(folder.read("GRÖSSE.M2E"), "old");
  EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace
}  // namespace korv
