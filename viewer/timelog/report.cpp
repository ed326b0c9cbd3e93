#include "report.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "bin_file.h"
#include "report_line.h"
#include "time_log_record.h"

namespace korvzeit {
namespace {

std::string Warning(const char* format, const std::string& path, int code) {
  int length = std::snprintf(nullptr, 0, format, path.c_str(), code);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, path.c_str(), code);
  return text;
}

// Appends the report of an open file; the error code when a read failed.
std::optional<int32_t> AppendReport(ReportSink& view, BinFile& file, const RecordSelector& select) {
  try {
    int32_t recordCount = ReadTimeLogHeader(file);
    view.AppendLine("Arbeitszeiten an " + file.path);
    view.AppendLine("");
    int64_t total = 0;
    TimeLogRecord record;
    for (int32_t i = 1; i < recordCount; ++i) {
      ReadTimeLogRecord(file, i, record);
      if (select && !select(record, i)) continue;
      int64_t duration = WorkDuration(record);
      // Wraps around like a two's complement sum: some 590,000 records of
      // extreme times (a 33 MB log) pass the largest 64-bit total.
      total = static_cast<int64_t>(static_cast<uint64_t>(total) + static_cast<uint64_t>(duration));
      view.AppendLine(FormatRecordLine(record, duration));
    }
    view.AppendLine("");
    view.AppendLine(FormatTotalLine(total));
    return std::nullopt;
  } catch (const BinFileBase::Error& error) {
    return error.code;
  }
}

}  // namespace

// The file is closed before a warning is shown, so that it is not held
// locked while the user reads the message.
bool ReportWorkingTimes(ReportSink& view, const std::string& path) {
  return ReportWorkingTimes(view, path, RecordSelector());
}

bool ReportWorkingTimes(ReportSink& view, const std::string& path, const RecordSelector& select) {
  std::optional<int32_t> readError;
  {
    BinFile file(path);
    if (!file.IsOpen()) {
      view.ShowWarning(OpenFailureMessage(path, file.lastError));
      return false;
    }
    readError = AppendReport(view, file, select);
  }
  if (readError) {
    view.ShowWarning(ReadFailureMessage(path, *readError));
    return false;
  }
  return true;
}

std::string OpenFailureMessage(const std::string& path, int32_t code) {
  return Warning("Fehler beim Öffnen von %s [%d]", path, code);
}

std::string ReadFailureMessage(const std::string& path, int32_t code) {
  return Warning("Fehler beim Lesen von %s [%d]", path, code);
}

}  // namespace korvzeit
