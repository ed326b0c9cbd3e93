#include "summary_text.h"

#include <algorithm>
#include <array>

#include "duration_text.h"
#include "text_columns.h"

namespace korvzeit {
namespace {

constexpr std::size_t kNumberWidth = 13;
constexpr char kTotalKey[] = "Summe";

std::string RowLine(const Summary& summary, std::size_t keyWidth, const std::string& key,
                    int64_t seconds, int64_t target, int64_t running = 0, const std::string& note = "",
                    const std::array<int64_t, 4>& programs = {}) {
  std::string line;
  AppendLeft(line, key, keyWidth);
  for (std::size_t column : SplitColumns(summary)) {
    AppendRight(line, FormatHoursMinutes(programs[column]), kNumberWidth);
  }
  AppendRight(line, FormatHoursMinutes(seconds), kNumberWidth);
  if (summary.hasTarget) {
    AppendRight(line, FormatHoursMinutes(target), kNumberWidth);
    AppendRight(line, FormatBalance(seconds - target), kNumberWidth);
  }
  if (summary.hasRunningBalance) AppendRight(line, FormatBalance(running), kNumberWidth);
  if (!note.empty()) line += "  " + note;
  return line;
}

}  // namespace

std::vector<std::size_t> SplitColumns(const Summary& summary) {
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; summary.hasSplit && i < SplitProgramNames().size(); ++i) {
    for (const SummaryRow& row : summary.rows) {
      if (row.programSeconds[i] != 0) {
        columns.push_back(i);
        break;
      }
    }
  }
  return columns;
}

std::array<int64_t, 4> ProgramTotals(const Summary& summary) {
  std::array<int64_t, 4> totals{};
  for (const SummaryRow& row : summary.rows) {
    for (std::size_t i = 0; i < totals.size(); ++i) totals[i] += row.programSeconds[i];
  }
  return totals;
}

std::string SummaryTitle(SummaryBy by) {
  switch (by) {
    case SummaryBy::kWeek:
      return "Arbeitszeiten je Woche";
    case SummaryBy::kMonth:
      return "Arbeitszeiten je Monat";
    case SummaryBy::kProgram:
      return "Arbeitszeiten je Programm";
    case SummaryBy::kFile:
      return "Arbeitszeiten je Datei";
    default:
      return "Arbeitszeiten je Tag";
  }
}

std::vector<std::string> SummaryTableLines(const Summary& summary) {
  std::size_t keyWidth = std::max<std::size_t>(std::char_traits<char>::length(kUnknownKey),
                                               std::char_traits<char>::length(SummaryKeyHeading(summary.by)));
  for (const SummaryRow& row : summary.rows) keyWidth = std::max(keyWidth, row.key.size());
  std::string heading;
  AppendLeft(heading, SummaryKeyHeading(summary.by), keyWidth);
  for (std::size_t column : SplitColumns(summary)) AppendRight(heading, SplitProgramNames()[column], kNumberWidth);
  AppendRight(heading, "Arbeitszeit", kNumberWidth);
  if (summary.hasTarget) {
    AppendRight(heading, "Soll", kNumberWidth);
    AppendRight(heading, "Saldo", kNumberWidth);
  }
  if (summary.hasRunningBalance) AppendRight(heading, "Konto", kNumberWidth);
  if (summary.hasNotes) heading += "  Bemerkung";
  std::vector<std::string> lines = {heading, ""};
  for (const SummaryRow& row : summary.rows) {
    lines.push_back(
        RowLine(summary, keyWidth, row.key, row.seconds, row.targetSeconds, row.runningBalance, row.note,
                row.programSeconds));
  }
  lines.push_back("");
  lines.push_back(RowLine(summary, keyWidth, kTotalKey, summary.totalSeconds,
                          summary.totalTargetSeconds, summary.closingBalance, "", ProgramTotals(summary)));
  return lines;
}

}  // namespace korvzeit
