#include "summary_mode.h"

#include "duration_text.h"
#include "report_heading.h"
#include "summary_text.h"
#include "text_output.h"

namespace korvzeit {

PeriodMessage TellOn(std::FILE* err) {
  return [err](const std::string& text) { PrintMessage(err, text); };
}

BuiltSummary BuildSummary(const CommandLine& command, const PeriodMessage& tell) {
  SummaryBuilder builder(command.summary);
  BuiltSummary built;
  built.complete = ReadPeriodSet(
      command.files, command.filter, [&builder](const LoggedPeriod& p) { builder.Add(p); }, tell, tell);
  const std::size_t rows = builder.RowCount(command.targetSeconds, command.filter);
  if (rows > kMaxSummaryRows) {
    built.refusal = "Die Übersicht hätte " + std::to_string(rows) + " Zeilen, mehr als " +
                    std::to_string(kMaxSummaryRows) + ".\n" +
                    "Bitte gröber zusammenfassen (--summary=week oder month) oder den Zeitraum mit "
                    "--from und --to eingrenzen.";
    built.summary.by = command.summary;
  } else {
    built.summary = builder.Finish(command.targetSeconds, command.filter);
  }
  built.first = builder.FirstDate();
  built.last = builder.LastDate();
  return built;
}

std::vector<std::string> SummaryReportLines(const CommandLine& command, const BuiltSummary& built) {
  std::vector<std::string> lines = {SummaryTitle(command.summary) + " aus " + FileList(command.files),
                                    RangeLine(command.filter, built.first, built.last)};
  if (std::optional<std::string> program = ProgramLine(command.filter)) lines.push_back(*program);
  if (built.summary.hasTarget) {
    lines.push_back("Soll je Montag bis Freitag: " + FormatHoursMinutes(*command.targetSeconds));
  }
  lines.push_back("");
  for (std::string& line : SummaryTableLines(built.summary)) lines.push_back(std::move(line));
  return lines;
}

int RunSummaryMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  const BuiltSummary built = BuildSummary(command, TellOn(err));
  if (built.refusal) {
    PrintMessage(err, *built.refusal);
    return kUsageStatus;
  }
  TextOutput output(out);
  for (const std::string& line : SummaryReportLines(command, built)) output.Line(line);
  if (!built.complete) output.WithdrawFromFile();
  const bool written = output.Finish(err);
  return built.complete && written ? 0 : 1;
}

}  // namespace korvzeit
