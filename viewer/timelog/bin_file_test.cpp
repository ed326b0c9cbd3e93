#include "bin_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "test_support.h"

namespace korvzeit {
namespace {

class BinFileTest : public testing::ScratchDir {};

TEST_F(BinFileTest, FailedOpensLeaveTheReason) {
  const std::string dir = PathOf("folder");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
    int32_t lastError;
  } cases[] = {
      {"empty path", "", EINVAL},
      {"missing file", PathOf("missing.kvz"), ENOENT},
      {"260 characters", std::string(260, 'a'), ENAMETOOLONG},
      {"directory", dir, EISDIR},
      {"fifo", fifo, EINVAL},
      {"device", "/dev/null", EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BinFile file(c.path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.lastError, c.lastError);
    EXPECT_TRUE(file.throwOnError);
  }
  EXPECT_EQ(ENOENT, 2);
  EXPECT_EQ(ENAMETOOLONG, 36);
}

TEST_F(BinFileTest, PathLengthCountsCharactersNotBytes) {
  std::string name;
  for (int i = 0; i < 120; ++i) name += "\xC3\xA4";  // 120 times "ä"
  BinFile file(PathOf(name));
  EXPECT_EQ(file.lastError, ENOENT);
}

TEST_F(BinFileTest, UnreadableFileFailsToOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::string path = WriteFile("secret.kvz", "x");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  BinFile file(path);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.lastError, EACCES);
}

TEST_F(BinFileTest, ReadersShareTheFileAndKeepWritersOut) {
  std::string path = WriteFile("log.kvz", "abcd");
  BinFile reader(path);
  BinFile secondReader(path);
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_TRUE(secondReader.IsOpen());
  BinFile writer(path, "r+b");
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(writer.lastError, EACCES);
}

TEST_F(BinFileTest, ReadPastTheEndThrowsWhereTheBlockBegan) {
  BinFile file(WriteFile("short.bin", "abcdef"));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.ReadInt32(), 0x64636261);
  try {
    file.ReadInt32();
    FAIL() << "no failure";
  } catch (const BinFileBase::Error& e) {
    EXPECT_EQ(e.code, 0);  // the end of a file sets no errno
    EXPECT_EQ(e.position, 4);
    EXPECT_EQ(e.detail, 0);
  }
  EXPECT_EQ(file.position, 4);
}

TEST_F(BinFileTest, WithoutThrowingAFailedReadReturnsZeroAndAdvances) {
  BinFile file(WriteFile("short.bin", "ab"));
  file.throwOnError = false;
  char block[4];
  EXPECT_EQ(file.Read(block, 4), 0);
  EXPECT_EQ(file.position, 4);
  EXPECT_EQ(file.GetPosition(), 2);
}

TEST_F(BinFileTest, SeeksReportTheOffsetReached) {
  BinFile file(WriteFile("ten.bin", "0123456789"));
  EXPECT_EQ(file.Seek(7), 7);
  EXPECT_EQ(file.ReadChar(), '7');
  EXPECT_EQ(file.Seek(100), 100);  // beyond the end is allowed
  EXPECT_EQ(file.position, 100);
  EXPECT_THROW(file.ReadInt8(), BinFileBase::Error);
  EXPECT_EQ(file.Seek(-1), 100);  // a failed seek stays where it was
  EXPECT_EQ(file.SeekToEnd(), 10);
  EXPECT_EQ(file.SeekToBegin(), 0);
  EXPECT_EQ(file.ReadChar(), '0');
  EXPECT_EQ(file.GetPosition(), 1);
}

TEST_F(BinFileTest, ZeroLengthTransfersSucceedAndMoveNothing) {
  BinFile file(WriteFile("empty.bin", ""));
  char byte = 'x';
  EXPECT_EQ(file.Read(&byte, 0), 1);
  EXPECT_EQ(file.position, 0);
  BinFile out(PathOf("out.bin"), "wb");
  EXPECT_EQ(out.Write(&byte, 0), 1);
  EXPECT_EQ(out.position, 0);
}

TEST_F(BinFileTest, WritingToAReadOnlyFileFails) {
  BinFile file(WriteFile("log.kvz", "abcd"));
  EXPECT_THROW(file.WriteInt32(1), BinFileBase::Error);
  EXPECT_EQ(file.position, 0);
  EXPECT_EQ(ReadFile(PathOf("log.kvz")), "abcd");
}

TEST_F(BinFileTest, ReadsSeeWhatWasWrittenInBetween) {
  BinFile file(PathOf("rw.bin"), "w+b");
  file.WriteInt32(1);
  file.WriteInt32(2);
  file.SeekToBegin();
  EXPECT_EQ(file.ReadInt32(), 1);  // fills the read buffer
  file.WriteInt32(3);              // overwrites bytes the buffer holds
  file.Seek(4);
  EXPECT_EQ(file.ReadInt32(), 3);
}

TEST_F(BinFileTest, SetLengthCutsAndExtendsWithoutMoving) {
  BinFile file(PathOf("len.bin"), "w+b");
  file.WriteInt32(-1);
  EXPECT_EQ(file.SetLength(2), 0);
  EXPECT_EQ(file.position, 4);
  EXPECT_EQ(file.SeekToEnd(), 2);
  EXPECT_EQ(file.SetLength(6), 0);
  EXPECT_EQ(ReadFile(PathOf("len.bin")), std::string("\xFF\xFF\0\0\0\0", 6));
  EXPECT_EQ(file.SetLength(-1), -1);
}

TEST_F(BinFileTest, AppendWritesGoToTheEnd) {
  WriteFile("log.txt", "ab");
  {
    BinFile file(PathOf("log.txt"), "ab");
    file.WriteChar('c');
  }
  EXPECT_EQ(ReadFile(PathOf("log.txt")), "abc");
}

TEST_F(BinFileTest, DeleteOnCloseRemovesTheFile) {
  std::string path = WriteFile("gone.bin", "x");
  {
    BinFile file(path);
    file.deleteOnClose = true;
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(BinFileTest, LargeBlocksAndBufferedReadsAgree) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  BinFile file(WriteFile("big.bin", bytes));
  std::string whole(bytes.size(), '\0');
  EXPECT_EQ(file.Read(whole.data(), whole.size()), 1);
  EXPECT_EQ(whole, bytes);
  for (int32_t at : {0, 65535, 65536, 131071, 199999}) {
    file.Seek(at);
    EXPECT_EQ(file.ReadChar(), bytes[static_cast<std::size_t>(at)]);
  }
}

}  // namespace
}  // namespace korvzeit
