// Writes a time log record by record. Records are encoded into memory and
// go to the file in large blocks; the header's record count is filled in
// when the log is finished.
#pragma once

#include <cstdint>
#include <string>

#include "bin_file.h"
#include "memory_bin_file.h"
#include "time_log_record.h"

namespace kvzgen {

class LogWriter {
 public:
  // Creates or empties the file at path; IsOpen() tells whether it could.
  explicit LogWriter(const std::string& path);

  bool IsOpen() const { return file_.IsOpen(); }
  int32_t lastError() const { return file_.lastError; }

  // These throw korvzeit::BinFileBase::Error when the file cannot be written.
  void Add(const korvzeit::TimeLogRecord& record);
  void Finish();

 private:
  void WritePending();

  korvzeit::BinFile file_;
  korvzeit::MemoryBinFile pending_;
  int32_t periods_ = 0;
};

}  // namespace kvzgen
