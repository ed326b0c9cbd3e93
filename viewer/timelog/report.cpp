#include "report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "bin_file.h"
#include "error_reason.h"
#include "report_line.h"
#include "time_log_record.h"

namespace korvzeit {
namespace {

constexpr int kEndOfFile = 0;  // a block cut short by the end sets no errno
constexpr int32_t kHeaderBytes = 8;

std::string Format(const char* format, auto... values) {
  int length = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

// The message line as it always reads, and on the next line, where the
// number alone says little, the reason in words.
std::string Warning(const char* format, const std::string& path, int code,
                    const std::string& reason) {
  std::string text = Format(format, path.c_str(), code);
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

std::string OpenFailureReason(const std::string& path, int code) {
  if (path.empty()) return "Kein Dateiname angegeben.";
  return ErrorReason(code);
}

// Appends the report of an open file; what went wrong when a read failed.
std::optional<ReadFailure> AppendReport(ReportSink& view, BinFile& file, const RecordSelector& select) {
  std::optional<int32_t> recordCount;
  int32_t i = 1;
  try {
    recordCount = ReadTimeLogHeader(file);
    view.AppendLine(ReportTitleLine(file.path));
    view.AppendLine("");
    int64_t total = 0;
    TimeLogRecord record;
    for (; i < *recordCount; ++i) {
      ReadTimeLogRecord(file, i, record);
      if (select && !select(record, i)) continue;
      int64_t duration = WorkDuration(record);
      total = AddToReportTotal(total, duration);
      view.AppendLine(FormatRecordLine(record, duration));
    }
    view.AppendLine("");
    view.AppendLine(FormatTotalLine(total));
    return std::nullopt;
  } catch (const BinFileBase::Error& error) {
    return DescribeReadFailure(file, error.code, recordCount, i);
  }
}

}  // namespace

std::string ReportTitleLine(const std::string& path) { return "Arbeitszeiten an " + path; }

// Wraps around like a two's complement sum: some 590,000 records of
// extreme times (a 33 MB log) pass the largest 64-bit total.
int64_t AddToReportTotal(int64_t total, int64_t duration) {
  return static_cast<int64_t>(static_cast<uint64_t>(total) + static_cast<uint64_t>(duration));
}

// The file is closed before a warning is shown, so that it is not held
// locked while the user reads the message.
bool ReportWorkingTimes(ReportSink& view, const std::string& path) {
  return ReportWorkingTimes(view, path, RecordSelector());
}

bool ReportWorkingTimes(ReportSink& view, const std::string& path, const RecordSelector& select) {
  std::optional<ReadFailure> readFailure;
  {
    BinFile file(path);
    if (!file.IsOpen()) {
      view.ShowWarning(OpenFailureMessage(path, file.lastError));
      return false;
    }
    readFailure = AppendReport(view, file, select);
  }
  if (readFailure) {
    view.ShowWarning(ReadFailureMessage(path, *readFailure));
    return false;
  }
  return true;
}

// Where the file ended, when it ended early: in the header, or after how
// many of the records its header counts.
ReadFailure DescribeReadFailure(BinFile& file, int32_t code, std::optional<int32_t> recordCount,
                                int32_t index) {
  if (code != kEndOfFile) return ReadFailure{code, ErrorReason(code)};
  if (!recordCount) {
    return ReadFailure{code, Format("Die Datei endet nach %d von %d Bytes des Kopfsatzes.",
                                    static_cast<int>(std::min(file.SeekToEnd(), kHeaderBytes)),
                                    static_cast<int>(kHeaderBytes))};
  }
  return ReadFailure{code, Format("Die Datei endet nach %d von %d Einträgen.", static_cast<int>(index - 1),
                                  static_cast<int>(*recordCount - 1))};
}

std::string OpenFailureMessage(const std::string& path, int32_t code) {
  return Warning("Fehler beim Öffnen von %s [%d]", path, code, OpenFailureReason(path, code));
}

std::string ReadFailureMessage(const std::string& path, const ReadFailure& failure) {
  return Warning("Fehler beim Lesen von %s [%d]", path, failure.code, failure.reason);
}

}  // namespace korvzeit
