// Writes a time log record by record to a stream. The header, with the
// record count, comes first, so the log is written front to back without a
// seek (a device or a pipe takes it as well as a file); records are encoded
// into memory and go to the stream in large blocks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>

#include "memory_bin_file.h"
#include "time_log_record.h"

namespace kvzgen {

// The most work periods a log can hold: the readers address records by
// 32-bit offsets, so the last record must end within 2^31 - 1 bytes.
inline constexpr int32_t kMaxPeriods =
    std::numeric_limits<int32_t>::max() / korvzeit::kTimeLogRecordSize - 1;

class LogWriter {
 public:
  // Starts a log of exactly `periods` work periods (0 to kMaxPeriods).
  LogWriter(std::FILE* out, int32_t periods);

  // Both return false, with the system's error number in lastError(), when
  // the stream cannot be written; the log is then to be given up.
  bool Add(const korvzeit::TimeLogRecord& record);
  bool Finish();

  int lastError() const { return lastError_; }

 private:
  bool WritePending();

  std::FILE* out_;
  korvzeit::MemoryBinFile pending_;
  int lastError_ = 0;
};

}  // namespace kvzgen
