#include "report_follower.h"

#include <utility>

#include "report.h"
#include "report_line.h"

namespace korvzeit {

bool ReportFollower::Start(const std::string& path, ReportLines& lines, RecordSelector select) {
  lines_ = &lines;
  select_ = std::move(select);
  total_ = 0;
  if (!log_.Start(path)) return false;
  lines.Append(ReportTitleLine(path));
  lines.Append("");
  return true;
}

bool ReportFollower::Resume(ReportLines& tail) {
  if (!log_.Resume()) return false;
  lines_ = &tail;
  return true;
}

ReportFollower::Step ReportFollower::Read(LogFollower::Clock::time_point deadline, int32_t maxRecords) {
  const Step step = log_.Read(
      [this](const TimeLogRecord& record, int32_t index) {
        if (select_ && !select_(record, index)) return;
        const int64_t duration = WorkDuration(record);
        total_ = AddToReportTotal(total_, duration);
        lines_->Append(FormatRecordLine(record, duration));
      },
      deadline, maxRecords);
  if (step == Step::kDone) {
    lines_->Append("");
    lines_->Append(FormatTotalLine(total_));
  }
  return step;
}

}  // namespace korvzeit
