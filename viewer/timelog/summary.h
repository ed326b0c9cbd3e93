// Summaries of a set of work periods: the time worked per day, ISO week,
// month or program, with the hours owed and the balance where a target is
// given. Every output (text, CSV, JSON, PDF, the window) shows these rows;
// none computes its own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar_date.h"
#include "command_line.h"
#include "owed_time.h"
#include "period_filter.h"
#include "period_set.h"

namespace korvzeit {

// The key of the row that holds periods without a date, and of the
// program row of unknown programs; it always comes last.
inline constexpr char kUnknownKey[] = "unbekannt";

struct SummaryRow {
  std::string key;  // "YYYY-MM-DD", "YYYY-Www", "YYYY-MM", a program or file name, or kUnknownKey
  int64_t seconds = 0;
  int64_t targetSeconds = 0;
  int64_t Balance() const { return seconds - targetSeconds; }
  std::string note;            // a day's holiday and absence, "" for none
  // With hasSplit: the seconds of each program, in the order of
  // SplitProgramNames().
  std::array<int64_t, 4> programSeconds{};
  int64_t runningBalance = 0;  // the account after this row, with hasRunningBalance
};

struct Summary {
  SummaryBy by = SummaryBy::kDay;
  bool hasTarget = false;
  std::vector<SummaryRow> rows;  // ascending by key, kUnknownKey last
  int64_t totalSeconds = 0;
  int64_t totalTargetSeconds = 0;
  int64_t TotalBalance() const { return totalSeconds - totalTargetSeconds; }
  bool hasNotes = false;           // day rows name holidays and absences
  bool hasSplit = false;           // rows carry their seconds per program
  bool hasRunningBalance = false;  // rows carry the running balance
  int64_t balanceStart = 0;        // the account before the first row
  // The account after the last row; with rows per file, the sum of the
  // files' accounts.
  int64_t closingBalance = 0;
};

// Collects the periods one by one; only one sum per row is kept.
class SummaryBuilder {
 public:
  explicit SummaryBuilder(SummaryBy by) : by_(by) {}
  // Rows by date keep their work per program as well (--split=program).
  SummaryBuilder(SummaryBy by, bool splitByProgram) : by_(by), split_(splitByProgram && by != SummaryBy::kProgram) {}

  void Add(const LoggedPeriod& period);
  // The files of the set, for rows per file: each row is named by its
  // file's base name without ".kvz", and every file has a row.
  void NameFiles(const std::vector<std::string>& paths);

  // The rows. With a target, every Monday to Friday from the filter's
  // first day (else the first date worked) to its last day (else the last
  // date worked) owes targetPerDay, and rows appear for them even when
  // nothing was worked.
  Summary Finish(const std::optional<int64_t>& targetPerDay, const PeriodFilter& filter) const;
  // The same with what each day owes from owed: its weekday's target, less
  // holidays and absences; rows appear for the days that owe and, per
  // day, for the days with a note.
  Summary Finish(OwedTime& owed, const PeriodFilter& filter) const;

  // How many rows Finish(owed, filter) would make, counted without making
  // them and no further than one past limit, so that a summary too long to
  // be of use is refused at once, before it takes the memory.
  std::size_t RowCountUpTo(OwedTime& owed, const PeriodFilter& filter, std::size_t limit) const;

  // The first and last date of the periods added, when any had a date.
  std::optional<CalendarDate> FirstDate() const;
  std::optional<CalendarDate> LastDate() const;

 private:
  // Row keys as numbers that sort like their texts.
  int64_t KeyOfDay(int64_t dayNumber) const;
  int64_t KeyOf(const LoggedPeriod& period) const;
  std::string KeyText(int64_t key) const;
  // The range of days that owes the target: the filter's ends, else the
  // first and last date worked.
  std::optional<std::pair<int64_t, int64_t>> OwingDays(const PeriodFilter& filter) const;

  SummaryBy by_;
  bool split_ = false;
  std::map<int64_t, int64_t> seconds_;
  std::map<int64_t, std::array<int64_t, 4>> programSeconds_;  // with split_
  std::array<int64_t, 4> undatedProgramSeconds_{};
  std::vector<std::string> fileKeys_;
  int64_t undatedSeconds_ = 0;
  bool anyUndated_ = false;
  std::optional<int64_t> firstDay_, lastDay_;
  int64_t lastDayNumber_ = 0, lastKey_ = 0;  // the day seen last, as periods come in day order
  bool haveLast_ = false;
};

// The programs of a split row, in the order of programSeconds: drelox,
// morvak, quendrix, unbekannt.
const std::array<const char*, 4>& SplitProgramNames();

// German name of the row kind ("Tag", "Woche", "Monat", "Programm").
const char* SummaryKeyHeading(SummaryBy by);
// Its name on the command line and in exports ("day", "week", "month",
// "program").
const char* SummaryByName(SummaryBy by);

}  // namespace korvzeit
