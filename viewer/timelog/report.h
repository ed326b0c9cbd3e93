// The working-time report: the text of one time-log file, line by line, into
// whatever shows it (the desktop view, or standard output in report mode).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvzeit {

// Where the report goes. Texts are UTF-8 and carry no line end.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // One finished line at the end of the text.
  virtual void AppendLine(const std::string& text) = 0;
  // A failure the user must see ("Fehler beim Öffnen von ..." and the like).
  virtual void ShowWarning(const std::string& text) = 0;
};

// Reads the log at path and appends its report to view. False after an open
// or read failure, which has then been shown through view.ShowWarning.
bool ReportWorkingTimes(ReportSink& view, const std::string& path);

// The report's first line, naming the log as it was given.
std::string ReportTitleLine(const std::string& path);
// The report's total with one more duration; it wraps around like a two's
// complement sum.
int64_t AddToReportTotal(int64_t total, int64_t duration);

struct TimeLogRecord;
// Whether record number index (1 and up) goes into the report.
using RecordSelector = std::function<bool(const TimeLogRecord& record, int32_t index)>;

// The report of the records select takes; the total counts only those.
bool ReportWorkingTimes(ReportSink& view, const std::string& path, const RecordSelector& select);

class BinFile;

// A read that failed: the error number, and the reason in words where the
// number alone says little (a file that ends early).
struct ReadFailure {
  int32_t code = 0;
  std::string reason;
};

// The failure of a read of file at record index (1 and up), the header
// counting recordCount records when it was read.
ReadFailure DescribeReadFailure(BinFile& file, int32_t code, std::optional<int32_t> recordCount,
                                int32_t index);

// The warnings of a file that cannot be opened or read: the message line
// with the error number, and the reason on a line of its own where known.
std::string OpenFailureMessage(const std::string& path, int32_t code);
std::string ReadFailureMessage(const std::string& path, const ReadFailure& failure);

}  // namespace korvzeit
