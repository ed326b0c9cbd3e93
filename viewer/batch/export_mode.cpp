#include "export_mode.h"

#include "csv_export.h"
#include "json_export.h"
#include "summary_mode.h"
#include "text_output.h"

namespace korvzeit {
namespace {

// Periods go out as they are read; nothing holds the set.
bool ExportPeriods(const CommandLine& command, TextOutput& output, const PeriodMessage& tell) {
  if (command.format == ExportFormat::kCsv) {
    CsvPeriodWriter writer(output, command.files);
    return ReadPeriodSet(
        command.files, command.filter, [&writer](const LoggedPeriod& p) { writer.Add(p); }, tell, tell);
  }
  JsonPeriodWriter writer(output, command.files);
  const bool complete = ReadPeriodSet(
      command.files, command.filter, [&writer](const LoggedPeriod& p) { writer.Add(p); }, tell, tell);
  writer.Finish();
  return complete;
}

}  // namespace

int RunExportMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  TextOutput output(out);
  // Warnings go to err only, so the export stays what a program can read.
  const PeriodMessage tell = TellOn(err);
  bool complete = true;
  if (command.summary == SummaryBy::kNone) {
    complete = ExportPeriods(command, output, tell);
  } else {
    const BuiltSummary built = BuildSummary(command, tell);
    if (built.refusal) {
      PrintMessage(err, *built.refusal);
      return kUsageStatus;
    }
    complete = built.complete;
    if (command.format == ExportFormat::kCsv) WriteSummaryCsv(output, built.summary);
    else WriteSummaryJson(output, built.summary, command.files);
  }
  if (!complete) output.WithdrawFromFile();
  const bool written = output.Finish(err);
  return complete && written ? 0 : 1;
}

}  // namespace korvzeit
