// KorvZeit's command line: which mode runs, on which files, with which
// filters. Parsed before any window or display is touched, so that every
// mode but the window and printing with a dialog runs without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "holidays.h"
#include "period_filter.h"
#include "timesheet.h"
#include "weekday_targets.h"

namespace korvzeit {

enum class RunMode { kWindow, kPrint, kReport, kSummary, kExport, kPdf, kHelp, kVersion, kListHolidays, kTimesheet };
enum class SummaryBy { kNone, kDay, kWeek, kMonth, kProgram, kFile };
enum class ExportFormat { kCsv, kJson };

struct CommandLine {
  RunMode mode = RunMode::kWindow;
  std::vector<std::string> files;
  PeriodFilter filter;
  SummaryBy summary = SummaryBy::kNone;
  ExportFormat format = ExportFormat::kCsv;
  // Hours owed on each Monday to Friday, in seconds.
  std::optional<int64_t> targetSeconds;
  std::string pdfPath;
  // --print-to PRINTER; empty for the default printer.
  std::string printer;

  // The working-time account. The hours owed per weekday (from either form
  // of --target; targetSeconds is set only by the one time for Monday to
  // Friday).
  std::optional<WeekdayTargets> weekdayTargets;
  // --holidays (or --list-holidays): the state whose holidays owe nothing.
  std::optional<HolidayRegion> holidays;
  // --absences: the file of days of absence; empty for none.
  std::string absencesPath;
  // --balance-start: the account before the first day, in seconds.
  std::optional<int64_t> balanceStart;

  // --split=program: rows by date show their work per program.
  bool splitByProgram = false;

  // --timesheet: the month whose Arbeitszeitnachweis is made, as text
  // (mode kTimesheet), a PDF (kPdf) or CSV (kExport); the filter then
  // takes the month's days.
  std::optional<TimesheetMonth> timesheet;
  // --name: whose timesheet it is.
  std::string name;

  bool HasTarget() const { return weekdayTargets || targetSeconds; }
  // The hours owed per weekday, from whichever form gave them.
  std::optional<WeekdayTargets> Targets() const {
    if (weekdayTargets || !targetSeconds) return weekdayTargets;
    return WeekdayTargets::MondayToFriday(*targetSeconds);
  }
  // Whether the summaries carry the running balance: with a target once
  // any option of the account is given.
  bool KeepsAccount() const {
    return HasTarget() && (balanceStart || holidays || !absencesPath.empty());
  }
};

struct ParsedCommandLine {
  CommandLine command;
  // What is wrong with the command line, in German; empty when nothing is.
  std::string error;
};

// "H:MM" (at most 24:00) as seconds; nothing when the text is not that.
std::optional<int64_t> ParseTarget(std::string_view text);

// "[-]H:MM" (any number of hours) as seconds; nothing when the text is not
// that.
std::optional<int64_t> ParseBalance(std::string_view text);

// args without the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// --help's text: the calls, every option and the exit statuses.
const char* HelpText();
// A short reminder of the calls, after a command-line error.
const char* UsageHint();

// The most bytes of --name.
inline constexpr std::size_t kMaxNameBytes = 80;

// Exit status of a malformed command line.
inline constexpr int kUsageStatus = 2;

}  // namespace korvzeit
