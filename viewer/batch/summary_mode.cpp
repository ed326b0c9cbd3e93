#include "summary_mode.h"

#include "absences_file.h"
#include "account_heading.h"
#include "duration_text.h"
#include "report_heading.h"
#include "summary_text.h"
#include "running_balance.h"
#include "text_output.h"

namespace korvzeit {

PeriodMessage TellOn(std::FILE* err) {
  return [err](const std::string& text) { PrintMessage(err, text); };
}

// Days outside the years whose holiday laws are known owe their target.
void WarnOfUnknownHolidayYears(const PeriodFilter& filter, const std::optional<CalendarDate>& first,
                               const std::optional<CalendarDate>& last, const PeriodMessage& tell) {
  const std::optional<CalendarDate> from = filter.from ? filter.from : first;
  const std::optional<CalendarDate> to = filter.to ? filter.to : last;
  if ((from && from->year < kFirstHolidayYear) || (to && to->year > kLastHolidayYear)) {
    tell("Warnung: Feiertage sind nur für die Jahre " + std::to_string(kFirstHolidayYear) + " bis " +
         std::to_string(kLastHolidayYear) + " bekannt; die Tage davor und danach zählen ohne Feiertage");
  }
}

BuiltSummary BuildSummary(const CommandLine& command, const PeriodMessage& tell) {
  SummaryBuilder builder(command.summary, command.splitByProgram);
  builder.NameFiles(command.files);
  BuiltSummary built;
  const std::optional<AbsenceList> absences = ReadAbsencesOption(command.absencesPath, tell, built.complete);
  built.complete = ReadPeriodSet(
      command.files, command.filter, [&builder](const LoggedPeriod& p) { builder.Add(p); }, tell, tell) &&
      built.complete;
  FinishSummary(command, builder, absences ? &*absences : nullptr, tell, built);
  return built;
}

void FinishSummary(const CommandLine& command, const SummaryBuilder& builder, const AbsenceList* absences,
                   const PeriodMessage& tell, BuiltSummary& built) {
  built.first = builder.FirstDate();
  built.last = builder.LastDate();
  if (command.holidays) WarnOfUnknownHolidayYears(command.filter, built.first, built.last, tell);
  OwedTime owed(command.Targets(), command.holidays, absences);
  const std::size_t rows = builder.RowCountUpTo(owed, command.filter, kMaxSummaryRows);
  if (rows > kMaxSummaryRows) {
    built.refusal = "Die Übersicht hätte mehr als " + std::to_string(kMaxSummaryRows) + " Zeilen.\n" +
                    "Bitte gröber zusammenfassen (--summary=week oder month) oder den Zeitraum mit "
                    "--from und --to eingrenzen.";
    built.summary.by = command.summary;
    return;
  }
  built.summary = builder.Finish(owed, command.filter);
  if (command.KeepsAccount()) AddRunningBalance(built.summary, command.balanceStart.value_or(0));
}

Summary FinishSummary(const SummaryBuilder& builder, OwedTime& owed, const CommandLine& command) {
  Summary summary = builder.Finish(owed, command.filter);
  if (command.KeepsAccount()) AddRunningBalance(summary, command.balanceStart.value_or(0));
  return summary;
}

std::vector<std::string> SummaryReportLines(const CommandLine& command, const BuiltSummary& built) {
  std::vector<std::string> lines = {SummaryTitle(command.summary) + " aus " + FileList(command.files),
                                    RangeLine(command.filter, built.first, built.last)};
  if (std::optional<std::string> program = ProgramLine(command.filter)) lines.push_back(*program);
  if (built.summary.hasTarget && command.targetSeconds) {
    lines.push_back("Soll je Montag bis Freitag: " + FormatHoursMinutes(*command.targetSeconds));
  }
  for (std::string& line : AccountLines(command, built.summary)) lines.push_back(std::move(line));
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
