// CSV after RFC 4180: UTF-8, CRLF line ends, a header line, fields quoted
// only where they hold a comma, a quote or a line end.
#pragma once

#include <string>
#include <vector>

#include "period_set.h"
#include "summary.h"
#include "timesheet.h"
#include "text_output.h"

namespace korvzeit {

// Writes one line per period as it comes: file,date,program,start,end,seconds.
class CsvPeriodWriter {
 public:
  CsvPeriodWriter(TextOutput& out, const std::vector<std::string>& files);
  void Add(const LoggedPeriod& period);

 private:
  TextOutput& out_;
  std::vector<std::string> quotedFiles_;
  std::string line_;
};

// KEY,seconds[,target_seconds,balance_seconds] with KEY day, week, month
// or program; no total row.
void WriteSummaryCsv(TextOutput& out, const Summary& summary);

// The timesheet's days: date, weekday, first start and last end (empty on
// a day without work; ends_next_day 1 when the last end is past the next
// midnight), worked, owed and balance in seconds, the account after the
// day, and the note.
void WriteTimesheetCsv(TextOutput& out, const Timesheet& sheet);

// The field as RFC 4180 writes it.
std::string CsvField(const std::string& text);

}  // namespace korvzeit
