#include "summary_text.h"

#include <algorithm>

#include "duration_text.h"

namespace korvzeit {
namespace {

constexpr std::size_t kNumberWidth = 13;
constexpr char kTotalKey[] = "Summe";

void AppendLeft(std::string& line, const std::string& text, std::size_t width) {
  line += text;
  if (text.size() < width) line.append(width - text.size(), ' ');
}

void AppendRight(std::string& line, const std::string& text) {
  if (text.size() < kNumberWidth) line.append(kNumberWidth - text.size(), ' ');
  line += text;
}

std::string RowLine(const Summary& summary, std::size_t keyWidth, const std::string& key,
                    int64_t seconds, int64_t target) {
  std::string line;
  AppendLeft(line, key, keyWidth);
  AppendRight(line, FormatHoursMinutes(seconds));
  if (summary.hasTarget) {
    AppendRight(line, FormatHoursMinutes(target));
    AppendRight(line, FormatBalance(seconds - target));
  }
  return line;
}

}  // namespace

std::string SummaryTitle(SummaryBy by) {
  switch (by) {
    case SummaryBy::kWeek:
      return "Arbeitszeiten je Woche";
    case SummaryBy::kMonth:
      return "Arbeitszeiten je Monat";
    case SummaryBy::kProgram:
      return "Arbeitszeiten je Programm";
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
  AppendRight(heading, "Arbeitszeit");
  if (summary.hasTarget) {
    AppendRight(heading, "Soll");
    AppendRight(heading, "Saldo");
  }
  std::vector<std::string> lines = {heading, ""};
  for (const SummaryRow& row : summary.rows) {
    lines.push_back(RowLine(summary, keyWidth, row.key, row.seconds, row.targetSeconds));
  }
  lines.push_back("");
  lines.push_back(RowLine(summary, keyWidth, kTotalKey, summary.totalSeconds,
                          summary.totalTargetSeconds));
  return lines;
}

}  // namespace korvzeit
