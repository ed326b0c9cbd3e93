#include "batch_run.h"

#include <algorithm>
#include <optional>
#include <string>

#include "command_line.h"
#include "absences_file.h"
#include "export_mode.h"
#include "holiday_list_mode.h"
#include "input_checks.h"
#include "korv_version.h"
#include "pdf_mode.h"
#include "print_mode.h"
#include "report_mode.h"
#include "summary_mode.h"
#include "text_output.h"
#include "timesheet_mode.h"

namespace korvzeit {
namespace {

int RunPrintMode(const CommandLine& command, std::FILE* err) {
  const PrintOutcome outcome = PrintCommand(command, TellOn(err));
  if (outcome.failure) PrintMessage(err, *outcome.failure);
  return outcome.printed ? 0 : 1;
}

int RunChosenMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  if (command.timesheet) return RunTimesheetMode(command, out, err);
  switch (command.mode) {
    case RunMode::kReport:
      return RunReportMode(command, out, err);
    case RunMode::kSummary:
      return RunSummaryMode(command, out, err);
    case RunMode::kExport:
      return RunExportMode(command, out, err);
    case RunMode::kPdf:
      return RunPdfMode(command, err);
    default:
      return RunPrintMode(command, err);
  }
}

// The logs are checked before a mode reads them: an output that would
// overwrite one is refused, a log named twice is read once, and a log of
// which nothing can be read fails the run, whose output (a PDF, a print-out)
// is then not made.
int RunOnLogs(CommandLine command, std::FILE* out, std::FILE* err) {
  if (const std::optional<std::string> refusal = OutputRefusal(command, out)) {
    PrintMessage(err, *refusal);
    return kUsageStatus;
  }
  const PeriodMessage tell = TellOn(err);
  DropRepeatedFiles(command.files, tell);
  if (HeadersCountRecords(command.files, tell)) return RunChosenMode(command, out, err);
  if (command.mode == RunMode::kPdf || command.mode == RunMode::kPrint) return 1;
  const long long sizeBefore = RegularFileSize(out);
  const int status = RunChosenMode(command, out, err);
  // As after any log that could not be read: a file keeps what it held.
  if (command.mode != RunMode::kReport) CutBack(out, sizeBefore);
  return std::max(status, 1);
}

}  // namespace

int RunWithoutWindow(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                     bool (*displayReachable)()) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    PrintMessage(err, parsed.error);
    std::fputs(UsageHint(), err);
    return kUsageStatus;
  }
  const CommandLine& command = parsed.command;
  // A malformed absences file ends the run before any output is begun.
  if (!command.absencesPath.empty() && command.mode != RunMode::kWindow) {
    std::string error;
    if (!ReadAbsencesFile(command.absencesPath, error)) {
      PrintMessage(err, error);
      return 1;
    }
  }
  switch (command.mode) {
    case RunMode::kHelp:
      std::fputs(HelpText(), out);
      return std::fflush(out) == 0 ? 0 : 1;
    case RunMode::kVersion:
      std::fputs("KorvZeit " KORV_VERSION "\n" KORV_COPYRIGHT "\n", out);
      return std::fflush(out) == 0 ? 0 : 1;
    case RunMode::kListHolidays:
      return RunHolidayListMode(command, out, err);
    case RunMode::kPrint:
      return displayReachable() ? -1 : RunOnLogs(command, out, err);
    case RunMode::kWindow:
      return -1;
    default:
      return RunOnLogs(command, out, err);
  }
}

}  // namespace korvzeit
