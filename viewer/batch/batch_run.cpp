#include "batch_run.h"

#include "command_line.h"
#include "absences_file.h"
#include "export_mode.h"
#include "holiday_list_mode.h"
#include "korv_version.h"
#include "pdf_mode.h"
#include "print_mode.h"
#include "report_mode.h"
#include "summary_mode.h"

namespace korvzeit {
namespace {

int RunPrintMode(const CommandLine& command, std::FILE* err) {
  const PrintOutcome outcome = PrintCommand(command, TellOn(err));
  if (outcome.failure) std::fprintf(err, "KorvZeit: %s\n", outcome.failure->c_str());
  return outcome.printed ? 0 : 1;
}

}  // namespace

int RunWithoutWindow(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                     bool (*displayReachable)()) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(err, "KorvZeit: %s\n%s", parsed.error.c_str(), UsageHint());
    return kUsageStatus;
  }
  const CommandLine& command = parsed.command;
  // A malformed absences file ends the run before any output is begun.
  if (!command.absencesPath.empty() && command.mode != RunMode::kWindow) {
    std::string error;
    if (!ReadAbsencesFile(command.absencesPath, error)) {
      std::fprintf(err, "KorvZeit: %s\n", error.c_str());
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
    case RunMode::kReport:
      return RunReportMode(command, out, err);
    case RunMode::kSummary:
      return RunSummaryMode(command, out, err);
    case RunMode::kExport:
      return RunExportMode(command, out, err);
    case RunMode::kListHolidays:
      return RunHolidayListMode(command, out, err);
    case RunMode::kPdf:
      return RunPdfMode(command, err);
    case RunMode::kPrint:
      return displayReachable() ? -1 : RunPrintMode(command, err);
    case RunMode::kWindow:
      break;
  }
  return -1;
}

}  // namespace korvzeit
