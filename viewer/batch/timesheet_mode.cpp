#include "timesheet_mode.h"

#include "absences_file.h"
#include "csv_export.h"
#include "json_export.h"
#include "pdf_mode.h"
#include "summary_mode.h"
#include "text_output.h"
#include "timesheet_text.h"

namespace korvzeit {
namespace {

int RunTimesheetPdf(const CommandLine& command, const BuiltTimesheet& built, std::FILE* err) {
  BuiltPdf pdf;
  pdf.complete = built.complete;
  pdf.content.title = "Arbeitszeitnachweis " + MonthHeading(built.sheet.month);
  // Pango takes UTF-8 only; a name in another encoding is shown as near as it goes.
  pdf.content.heading = TimesheetHeading(built.sheet, ValidUtf8(command.name));
  pdf.content.lines = TimesheetBodyLines(built.sheet);
  return WriteBuiltPdf(command, pdf, err);
}

void WriteTimesheetText(TextOutput& output, const CommandLine& command, const Timesheet& sheet) {
  for (const std::string& line : TimesheetHeading(sheet, command.name)) output.Line(line);
  output.Line("");
  for (const std::string& line : TimesheetBodyLines(sheet)) output.Line(line);
}

}  // namespace

BuiltTimesheet BuildTimesheet(const CommandLine& command, const PeriodMessage& tell) {
  BuiltTimesheet built;
  const std::optional<AbsenceList> absences = ReadAbsencesOption(command.absencesPath, tell, built.complete);
  TimesheetBuilder builder(*command.timesheet);
  built.complete = ReadPeriodSet(
      command.files, command.filter, [&builder](const LoggedPeriod& p) { builder.Add(p); }, tell, tell) &&
      built.complete;
  if (command.holidays) WarnOfUnknownHolidayYears(command.filter, std::nullopt, std::nullopt, tell);
  OwedTime owed(command.Targets(), command.holidays, absences ? &*absences : nullptr);
  built.sheet = builder.Finish(owed, command.balanceStart.value_or(0));
  return built;
}

int RunTimesheetMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  const BuiltTimesheet built = BuildTimesheet(command, TellOn(err));
  if (command.mode == RunMode::kPdf) return RunTimesheetPdf(command, built, err);
  TextOutput output(out);
  if (command.mode == RunMode::kExport) WriteTimesheetCsv(output, built.sheet);
  else WriteTimesheetText(output, command, built.sheet);
  if (!built.complete) output.WithdrawFromFile();
  const bool written = output.Finish(err);
  return built.complete && written ? 0 : 1;
}

}  // namespace korvzeit
