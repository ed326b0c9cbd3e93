#include "log_writer.h"

#include <cerrno>
#include <limits>

namespace kvzgen {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

LogWriter::LogWriter(const std::string& path) : file_(path, "wb") {
  if (IsOpen()) korvzeit::WriteTimeLogHeader(file_, 0);
}

void LogWriter::Add(const korvzeit::TimeLogRecord& record) {
  if (periods_ == std::numeric_limits<int32_t>::max() - 1) file_.Fail(EOVERFLOW, 0);
  korvzeit::WriteTimeLogRecord(pending_, record);
  ++periods_;
  if (pending_.bytes().size() >= kBlockBytes) WritePending();
}

void LogWriter::Finish() {
  WritePending();
  file_.Seek(4);
  file_.WriteInt32(periods_ + 1);  // the header counts itself
}

void LogWriter::WritePending() {
  file_.Write(pending_.bytes().data(), pending_.bytes().size());
  pending_.Clear();
}

}  // namespace kvzgen
