#include "log_writer.h"

#include <cerrno>

namespace kvzgen {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

LogWriter::LogWriter(std::FILE* out, int32_t periods) : out_(out) {
  korvzeit::WriteTimeLogHeader(pending_, periods + 1);  // the header counts itself
}

bool LogWriter::Add(const korvzeit::TimeLogRecord& record) {
  korvzeit::WriteTimeLogRecord(pending_, record);
  return pending_.bytes().size() < kBlockBytes || WritePending();
}

bool LogWriter::Finish() {
  if (!WritePending()) return false;
  if (std::fflush(out_) == 0) return true;
  lastError_ = errno;
  return false;
}

bool LogWriter::WritePending() {
  const std::string& bytes = pending_.bytes();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
    lastError_ = errno ? errno : EIO;
    return false;
  }
  pending_.Clear();
  return true;
}

}  // namespace kvzgen
