#include "log_follower.h"

#include "bin_file.h"
#include "report.h"

namespace korvzeit {
namespace {

// The clock is looked at once per so many records.
constexpr int32_t kRecordsBetweenClockLooks = 256;

}  // namespace

LogFollower::LogFollower() = default;
LogFollower::~LogFollower() = default;

bool LogFollower::Start(const std::string& path) {
  Stop();
  path_ = path;
  next_ = 1;
  count_ = 0;
  return OpenAndReadHeader();
}

bool LogFollower::Resume() {
  if (!readToEnd_) return false;
  const FileStamp before = stamp_;
  const FileStamp now = StampOf(wxString::FromUTF8(path_));
  if (now.inode != before.inode || now.device != before.device || now.size < before.size) return false;
  const int32_t read = next_;
  if (!OpenAndReadHeader()) return false;
  if (count_ < read) {
    Stop();
    return false;
  }
  return true;
}

// The stamp is taken before the file is read, so that a change while it is
// read is seen by the next look.
bool LogFollower::OpenAndReadHeader() {
  readToEnd_ = false;
  failure_.clear();
  stamp_ = StampOf(wxString::FromUTF8(path_));
  file_ = std::make_unique<BinFile>(path_);
  if (!file_->IsOpen()) {
    failure_ = OpenFailureMessage(path_, file_->lastError);
    file_.reset();
    return false;
  }
  try {
    count_ = ReadTimeLogHeader(*file_);
  } catch (const BinFileBase::Error& error) {
    failure_ = ReadFailureMessage(path_, DescribeReadFailure(*file_, error.code, std::nullopt, 1));
    file_.reset();
    return false;
  }
  return true;
}

LogFollower::Step LogFollower::Read(const Take& take, Clock::time_point deadline, int32_t maxRecords) {
  if (!file_) return failure_.empty() ? Step::kDone : Step::kFailed;
  TimeLogRecord record;
  try {
    for (int32_t taken = 0; next_ < count_; ++next_, ++taken) {
      if (taken >= maxRecords ||
          (taken > 0 && taken % kRecordsBetweenClockLooks == 0 && Clock::now() >= deadline)) {
        return Step::kMore;
      }
      ReadTimeLogRecord(*file_, next_, record);
      take(record, next_);
    }
  } catch (const BinFileBase::Error& error) {
    failure_ = ReadFailureMessage(path_, DescribeReadFailure(*file_, error.code, count_, next_));
    file_.reset();
    return Step::kFailed;
  }
  file_.reset();
  readToEnd_ = true;
  return Step::kDone;
}

void LogFollower::Stop() {
  file_.reset();
  readToEnd_ = false;
}

}  // namespace korvzeit
