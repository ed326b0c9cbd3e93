#include "time_log_record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "memory_bin_file.h"
#include "test_support.h"

namespace korvzeit {
namespace {

TEST(TimeLogRecordTest, RecordsSitAtTheirOwnOffsetsFieldByField) {
  MemoryBinFile file;
  TimeLogRecord first = testing::SampleRecord();
  TimeLogRecord second = first;
  std::memcpy(second.monthName, "D\0z", 4);
  second.leadingValue = -7;
  second.programCode = INT32_MIN;
  second.durationSeconds = -1;
  WriteTimeLogHeader(file, 3);
  WriteTimeLogRecord(file, first);
  WriteTimeLogRecord(file, second);
  ASSERT_EQ(file.bytes().size(), 3u * kTimeLogRecordSize);
  EXPECT_EQ(file.bytes().substr(56 + 46, 4), std::string("\x2B\x3E\x00\x00", 4));  // 4:25:15

  EXPECT_EQ(ReadTimeLogHeader(file), 3);
  TimeLogRecord read;
  ReadTimeLogRecord(file, 2, read);
  EXPECT_EQ(std::memcmp(read.monthName, "D\0z", 4), 0);
  EXPECT_STREQ(read.secondName, "Mon");
  EXPECT_EQ(read.leadingValue, -7);
  EXPECT_EQ(read.programCode, INT32_MIN);
  EXPECT_EQ(read.durationSeconds, -1);
  EXPECT_EQ(file.position, 2 * 56 + 50);
  ReadTimeLogRecord(file, 1, read);
  EXPECT_EQ(std::memcmp(&read, &first, sizeof read), 0);
}

TEST(TimeLogRecordTest, RecordsBeyondA32BitOffsetFailLikeAMissingRead) {
  MemoryBinFile file;
  TimeLogRecord record;
  try {
    ReadTimeLogRecord(file, INT32_MAX / kTimeLogRecordSize + 1, record);
    FAIL() << "no failure";
  } catch (const BinFileBase::Error& e) {
    EXPECT_EQ(e.code, EOVERFLOW);
  }
}

}  // namespace
}  // namespace korvzeit
