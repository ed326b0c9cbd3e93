#include "csv_export.h"

#include <charconv>

#include "duration_text.h"
#include "json_export.h"
#include "report_line.h"
#include "weekday_targets.h"

namespace korvzeit {
namespace {

constexpr char kLineEnd[] = "\r\n";

void AppendNumber(std::string& line, int64_t value) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  line.append(digits, end);
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

CsvPeriodWriter::CsvPeriodWriter(TextOutput& out, const std::vector<std::string>& files)
    : out_(out) {
  for (const std::string& file : files) quotedFiles_.push_back(CsvField(ValidUtf8(file)));
  out_.Write("file,date,program,start,end,seconds");
  out_.Write(kLineEnd);
}

void CsvPeriodWriter::Add(const LoggedPeriod& p) {
  line_.clear();
  line_ += quotedFiles_[p.file];
  line_ += ',';
  if (p.date) line_ += FormatDate(*p.date);
  line_ += ',';
  line_ += ProgramName(p.programCode);
  line_ += ',';
  AppendTimeOfDay(line_, p.startHour, p.startMinute, p.startSecond);
  line_ += ',';
  AppendTimeOfDay(line_, p.endHour, p.endMinute, p.endSecond);
  line_ += ',';
  AppendNumber(line_, p.seconds);
  line_ += kLineEnd;
  out_.Write(line_);
}

namespace {

// The long form of a split summary: a line per row and program with work.
void WriteSplitCsv(TextOutput& out, const Summary& summary) {
  std::string line = SummaryByName(summary.by);
  line += ",program,seconds";
  line += kLineEnd;
  for (const SummaryRow& row : summary.rows) {
    for (std::size_t i = 0; i < row.programSeconds.size(); ++i) {
      if (row.programSeconds[i] == 0) continue;
      line += CsvField(row.key);
      line += ',';
      line += SplitProgramNames()[i];
      line += ',';
      AppendNumber(line, row.programSeconds[i]);
      line += kLineEnd;
    }
  }
  out.Write(line);
}

}  // namespace

void WriteSummaryCsv(TextOutput& out, const Summary& summary) {
  if (summary.hasSplit) return WriteSplitCsv(out, summary);
  std::string line = SummaryByName(summary.by);
  line += summary.hasTarget ? ",seconds,target_seconds,balance_seconds" : ",seconds";
  if (summary.hasRunningBalance) line += ",running_balance_seconds";
  if (summary.hasNotes) line += ",note";
  line += kLineEnd;
  for (const SummaryRow& row : summary.rows) {
    line += CsvField(row.key);
    line += ',';
    AppendNumber(line, row.seconds);
    if (summary.hasTarget) {
      line += ',';
      AppendNumber(line, row.targetSeconds);
      line += ',';
      AppendNumber(line, row.Balance());
    }
    if (summary.hasRunningBalance) {
      line += ',';
      AppendNumber(line, row.runningBalance);
    }
    if (summary.hasNotes) line += ',' + CsvField(row.note);
    line += kLineEnd;
  }
  out.Write(line);
}

namespace {

// A time of day given in seconds after midnight.
void AppendClock(std::string& line, int64_t seconds) {
  AppendTimeOfDay(line, static_cast<int32_t>(seconds / 3600), static_cast<int32_t>(seconds / 60 % 60),
                  static_cast<int32_t>(seconds % 60));
}

}  // namespace

void WriteTimesheetCsv(TextOutput& out, const Timesheet& sheet) {
  constexpr int64_t kSecondsPerDay = 24 * 3600;
  std::string line =
      "date,weekday,first_start,last_end,ends_next_day,worked_seconds,target_seconds,balance_seconds,"
      "running_balance_seconds,note";
  line += kLineEnd;
  for (const TimesheetDay& day : sheet.days) {
    line += FormatDate(day.date);
    line += ',';
    line += WeekdayAbbreviation(day.weekday);
    line += ',';
    if (day.worked) {
      AppendClock(line, day.firstStart);
      line += ',';
      AppendClock(line, day.lastEnd % kSecondsPerDay);
      line += day.lastEnd >= kSecondsPerDay ? ",1" : ",0";
    } else {
      line += ",,";
    }
    for (int64_t number : {day.seconds, day.targetSeconds, day.Balance(), day.runningBalance}) {
      line += ',';
      AppendNumber(line, number);
    }
    line += ',' + CsvField(day.note);
    line += kLineEnd;
  }
  out.Write(line);
}

}  // namespace korvzeit
