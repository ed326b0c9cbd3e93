#include "time_log_record.h"

#include <cerrno>
#include <limits>

namespace korvzeit {
namespace {

constexpr std::size_t kHeaderUnreadBytes = 48;
constexpr std::size_t kRecordUnreadBytes = 6;
constexpr std::size_t kTextWidth = 3;

void ReadText(BinFileBase& file, char (&text)[4]) {
  file.Read(text, kTextWidth);
  text[kTextWidth] = '\0';
}

void WriteZeros(BinFileBase& file, std::size_t count) {
  const uint8_t zeros[kHeaderUnreadBytes] = {};
  file.WriteUInt8Array(zeros, count);
}

}  // namespace

int32_t ReadTimeLogHeader(BinFileBase& file) {
  file.Seek(0);
  file.ReadInt32();
  return file.ReadInt32();
}

void ReadTimeLogRecord(BinFileBase& file, int32_t index, TimeLogRecord& record) {
  int64_t offset = int64_t{index} * kTimeLogRecordSize;
  if (offset < 0 || offset > std::numeric_limits<int32_t>::max()) file.Fail(EOVERFLOW, 0);
  file.Seek(static_cast<int32_t>(offset));
  record.year = file.ReadInt32();
  ReadText(file, record.monthName);
  ReadText(file, record.secondName);
  record.leadingValue = file.ReadInt32();
  record.startHour = file.ReadInt32();
  record.startMinute = file.ReadInt32();
  record.startSecond = file.ReadInt32();
  record.day = file.ReadInt32();
  record.endHour = file.ReadInt32();
  record.endMinute = file.ReadInt32();
  record.endSecond = file.ReadInt32();
  record.programCode = file.ReadInt32();
  record.durationSeconds = file.ReadInt32();
}

void WriteTimeLogHeader(BinFileBase& file, int32_t recordCount) {
  file.WriteInt32(0);
  file.WriteInt32(recordCount);
  WriteZeros(file, kHeaderUnreadBytes);
}

void WriteTimeLogRecord(BinFileBase& file, const TimeLogRecord& record) {
  file.WriteInt32(record.year);
  file.Write(record.monthName, kTextWidth);
  file.Write(record.secondName, kTextWidth);
  file.WriteInt32(record.leadingValue);
  file.WriteInt32(record.startHour);
  file.WriteInt32(record.startMinute);
  file.WriteInt32(record.startSecond);
  file.WriteInt32(record.day);
  file.WriteInt32(record.endHour);
  file.WriteInt32(record.endMinute);
  file.WriteInt32(record.endSecond);
  file.WriteInt32(record.programCode);
  file.WriteInt32(record.durationSeconds);
  WriteZeros(file, kRecordUnreadBytes);
}

}  // namespace korvzeit
