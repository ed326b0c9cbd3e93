// Reads the records of the open log a slice at a time, so that the window
// answers while a long log is read, and after the log grew reads only the
// records appended since: while the file keeps its identity, has not
// shrunk and its header counts at least the records already read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "log_watch.h"
#include "time_log_record.h"

namespace korvzeit {

class BinFile;

class LogFollower {
 public:
  using Clock = std::chrono::steady_clock;
  using Take = std::function<void(const TimeLogRecord& record, int32_t index)>;
  enum class Step { kMore, kDone, kFailed };

  LogFollower();
  ~LogFollower();

  // Opens path and reads its header; false (with Failure()) when either
  // fails.
  bool Start(const std::string& path);
  // Opens the log again to read what was appended since it was read to
  // its end; false when it must be read whole.
  bool Resume();
  // Hands the next records to take until deadline, reading at least one
  // and at most maxRecords; the file is closed once it is done or failed.
  Step Read(const Take& take, Clock::time_point deadline, int32_t maxRecords = INT32_MAX);
  void Stop();

  const std::string& Path() const { return path_; }
  // The message of the open or read that failed.
  const std::string& Failure() const { return failure_; }
  // Records read so far of the records the header counts (for progress).
  int32_t NextRecord() const { return next_; }
  int32_t RecordCount() const { return count_; }

 private:
  bool OpenAndReadHeader();

  std::string path_;
  std::unique_ptr<BinFile> file_;
  FileStamp stamp_;  // as the file stood when it was last opened
  int32_t next_ = 1;
  int32_t count_ = 0;
  bool readToEnd_ = false;
  std::string failure_;
};

}  // namespace korvzeit
