// The time-log file (.kvz): one work period per fixed-size record.
//
// The file is a sequence of 56-byte records; record i starts at byte
// i * 56. Integers are 32-bit two's complement, little-endian; texts are
// 8-bit Windows-1252 of fixed width without terminator.
//
// Record 0, the header:
//   0  int32    not interpreted
//   4  int32    recordCount: records in the file, the header included, so
//               the work periods are records 1 to recordCount - 1
//   8  48 bytes not read
//
// Records 1 and up, one work period each:
//   0  int32    year          26 int32  day (of the month)
//   4  char[3]  monthName     30 int32  endHour
//   7  char[3]  secondName    34 int32  endMinute
//  10  int32    leadingValue  38 int32  endSecond
//  14  int32    startHour     42 int32  programCode (1, 2, 3; else unknown)
//  18  int32    startMinute   46 int32  durationSeconds (negative: to be
//  22  int32    startSecond             worked out from the times)
//                             50 6 bytes not read
//
// Bytes after the last counted record are never looked at.
#pragma once

#include <cstdint>

#include "bin_file_base.h"

namespace korvzeit {

inline constexpr int32_t kTimeLogRecordSize = 56;

struct TimeLogRecord {
  int32_t year = 0;
  char monthName[4] = {};   // three characters and a terminator
  char secondName[4] = {};  // likewise
  int32_t leadingValue = 0;
  int32_t startHour = 0;
  int32_t startMinute = 0;
  int32_t startSecond = 0;
  int32_t day = 0;
  int32_t endHour = 0;
  int32_t endMinute = 0;
  int32_t endSecond = 0;
  int32_t programCode = 0;
  int32_t durationSeconds = 0;
};

// Reads the header at offset 0 and returns recordCount.
int32_t ReadTimeLogHeader(BinFileBase& file);

// Reads record index (1 and up) at its own offset, field by field. A record
// whose offset lies beyond what a 32-bit position can address fails like a
// read (EOVERFLOW).
void ReadTimeLogRecord(BinFileBase& file, int32_t index, TimeLogRecord& record);

// Writes a header (the uninterpreted fields as zeros) at the current offset.
void WriteTimeLogHeader(BinFileBase& file, int32_t recordCount);

// Writes one 56-byte record at the current offset.
void WriteTimeLogRecord(BinFileBase& file, const TimeLogRecord& record);

}  // namespace korvzeit
