#include "report_mode.h"

#include "report.h"
#include "text_output.h"

namespace korvzeit {
namespace {

// Takes the records the filter takes. Only when it chooses by date does a
// record without a date matter, and then it is named; a record it takes
// whose times are no times of a day is named too.
RecordSelector SelectorOf(const PeriodFilter& filter, const std::string& path, const PeriodMessage& warn,
                          CollectedReport* dates) {
  return [&filter, path, warn, dates](const TimeLogRecord& record, int32_t index) {
    const std::optional<CalendarDate> date = DateOfRecord(record);
    if (!date && filter.ByDate()) warn(UndatedRecordWarning(path, index, record));
    if (!filter.Selects(date, record.programCode)) return false;
    if (auto times = OutOfRangeTimesWarning(path, index, record)) warn(*times);
    if (dates && date) {
      if (!dates->first || *date < *dates->first) dates->first = date;
      if (!dates->last || *dates->last < *date) dates->last = date;
    }
    return true;
  };
}

class OutputSink : public ReportSink {
 public:
  OutputSink(TextOutput& out, std::FILE* err) : out_(out), err_(err) {}
  void AppendLine(const std::string& text) override { out_.Line(text); }
  // The lines so far go out first, so a terminal shows them before the
  // failure that ended them.
  void ShowWarning(const std::string& text) override {
    out_.WritePending();
    std::fflush(nullptr);
    PrintMessage(err_, text);
  }

 private:
  TextOutput& out_;
  std::FILE* err_;
};

// Thrown through the report when it has more lines than are wanted.
struct TooManyLines {};

class CollectingSink : public ReportSink {
 public:
  CollectingSink(std::vector<std::string>& lines, const PeriodMessage& tell, std::size_t maxLines)
      : lines_(lines), tell_(tell), maxLines_(maxLines) {}
  void AppendLine(const std::string& text) override {
    if (lines_.size() == maxLines_) throw TooManyLines();
    lines_.push_back(text);
  }
  void ShowWarning(const std::string& text) override { tell_(text); }

 private:
  std::vector<std::string>& lines_;
  const PeriodMessage& tell_;
  std::size_t maxLines_;
};

}  // namespace

int RunReportMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  TextOutput output(out);
  OutputSink sink(output, err);
  const PeriodMessage warn = [&sink](const std::string& text) { sink.ShowWarning(text); };
  bool complete = true;
  for (const std::string& path : command.files) {
    // Reports of several files stand apart by an empty line.
    if (&path != &command.files.front()) output.Line("");
    complete = ReportWorkingTimes(sink, path, SelectorOf(command.filter, path, warn, nullptr)) && complete;
  }
  const bool written = output.Finish(err);
  return complete && written ? 0 : 1;
}

CollectedReport CollectReport(const CommandLine& command, const PeriodMessage& tell, std::size_t maxLines) {
  CollectedReport report;
  CollectingSink sink(report.lines, tell, maxLines);
  try {
    for (const std::string& path : command.files) {
      if (!report.lines.empty()) sink.AppendLine("");
      const bool complete = ReportWorkingTimes(sink, path, SelectorOf(command.filter, path, tell, &report));
      report.complete = complete && report.complete;
    }
  } catch (const TooManyLines&) {
    report.cut = true;
  }
  return report;
}

}  // namespace korvzeit
