// The report of the open log written a slice at a time into lines, the
// same lines "KorvZeit --report" prints; after the log grew, only the
// lines of the appended records and the new total are written.
#pragma once

#include <cstdint>
#include <string>

#include "log_follower.h"
#include "report.h"
#include "report_lines.h"

namespace korvzeit {

class ReportFollower {
 public:
  using Step = LogFollower::Step;

  // Starts the report of path in lines with its title; false (and no
  // line written) when the log cannot be opened or its header read. Only
  // the records select takes are written and counted, the appended ones
  // too; every record is taken without it.
  bool Start(const std::string& path, ReportLines& lines, RecordSelector select = {});
  // Starts writing the records appended since the report was written to
  // its end into tail; false when the log must be read whole again.
  bool Resume(ReportLines& tail);
  // Writes the lines of the next records until deadline (at most
  // maxRecords of them), and the closing lines once the log is read.
  Step Read(LogFollower::Clock::time_point deadline, int32_t maxRecords = INT32_MAX);
  void Stop() { log_.Stop(); }

  const LogFollower& Log() const { return log_; }
  // Lines at the end of a whole report that are not a record's: the empty
  // line and the total, which an update writes anew.
  static constexpr std::size_t kClosingLines = 2;

 private:
  LogFollower log_;
  ReportLines* lines_ = nullptr;
  RecordSelector select_;
  int64_t total_ = 0;
};

}  // namespace korvzeit
