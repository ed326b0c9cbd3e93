#include "file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "regular_file.h"
#include "test_folder.h"

namespace korv {
namespace {

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.write("ZEIT.kvz", "log"); }
  int open_log() {
    RegularFileRefusal refusal;
    return open_regular_file(folder_.file("ZEIT.kvz"), O_RDWR, 0, refusal);
  }
  korvtest::TestFolder folder_;
};

// A writer's lock keeps every other descriptor out, readers and writers,
// until the writer's descriptor is closed.
TEST_F(FileLockTest, AnExclusiveLockKeepsOthersOutUntilItsDescriptorCloses) {
  const int writer = open_log();
  const int other = open_log();
  ASSERT_TRUE(writer >= 0 && other >= 0);
  EXPECT_EQ(try_lock_file(writer, true), FileLockResult::locked);
  EXPECT_EQ(try_lock_file(other, false), FileLockResult::held_elsewhere);
  EXPECT_EQ(try_lock_file(other, true), FileLockResult::held_elsewhere);
  ::close(writer);
  EXPECT_EQ(try_lock_file(other, true), FileLockResult::locked);
  ::close(other);
}

// Readers share the file; a writer waits for all of them.
TEST_F(FileLockTest, SharedLocksGoTogetherAndKeepAWriterOut) {
  const int reader = open_log();
  const int second_reader = open_log();
  const int writer = open_log();
  ASSERT_TRUE(reader >= 0 && second_reader >= 0 && writer >= 0);
  EXPECT_EQ(try_lock_file(reader, false), FileLockResult::locked);
  EXPECT_EQ(try_lock_file(second_reader, false), FileLockResult::locked);
  EXPECT_EQ(try_lock_file(writer, true), FileLockResult::held_elsewhere);
  for (const int fd : {reader, second_reader, writer}) ::close(fd);
}

}  // namespace
}  // namespace korv
