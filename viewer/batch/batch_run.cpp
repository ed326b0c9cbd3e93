#include "batch_run.h"

#include "command_line.h"
#include "export_mode.h"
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
