#include "report_line.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "code_page.h"

namespace korvzeit {
namespace {
constexpr int64_t kSecondsPerDay = 24 * 3600;
}  // namespace

const char* const programNames[4] = {"unbekannt", "quendrix", "drelox", "morvak"};

const char* ProgramName(int32_t programCode) {
  return programCode >= 1 && programCode <= 3 ? programNames[programCode] : programNames[0];
}

int64_t WorkDuration(const TimeLogRecord& r) {
  if (r.durationSeconds >= 0) return r.durationSeconds;
  int64_t duration = (int64_t{r.endHour} - r.startHour) * 3600 +
                     (int64_t{r.endMinute} - r.startMinute) * 60 + (int64_t{r.endSecond} - r.startSecond);
  // An end before the start is a night shift: the period ended the next day.
  if (duration < 0) duration += kSecondsPerDay;
  return duration;
}

namespace {

// printf's "%<width>d": right-aligned, padded with blanks, never cut.
void AppendNumber(std::string& line, long long value, std::size_t width) {
  char digits[24];
  auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), value);
  std::size_t length = static_cast<std::size_t>(end - digits);
  if (length < width) line.append(width - length, ' ');
  line.append(digits, length);
}

// A control character (C0, DEL or C1) in a log's text would act on the
// terminal or the window instead of being shown: ESC c resets a terminal,
// BEL rings. Each one is shown as "?", which keeps the column's width.
bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

// printf's "%-<width>.<width>s": at most width characters, stopping at a 0
// byte, left-aligned and padded with blanks. The text is Windows-1252 and
// is converted after it was cut, so the width counts its characters.
void AppendText(std::string& line, const char* text, std::size_t width) {
  std::size_t length = 0;
  while (length < width && text[length] != '\0') ++length;
  std::string shown(text, length);
  for (char& c : shown) {
    if (IsControl(AnsiToUtf16(static_cast<unsigned char>(c)))) c = '?';
  }
  line += AnsiToUtf8(shown);
  line.append(width - length, ' ');
}

}  // namespace

// The layout of "%4d %3d.%-3.3s   %-8.8s   von %2d:%2d bis %2d:%2d   =  %2d:%2d:%2d"
// (year, day, month, program, start, end, duration), put together piece by
// piece because a general printf costs more than all the reading of a
// record.
std::string FormatRecordLine(const TimeLogRecord& r, int64_t duration) {
  long long rest = duration % 3600;
  std::string line;
  line.reserve(80);
  AppendNumber(line, r.year, 4);
  line += ' ';
  AppendNumber(line, r.day, 3);
  line += '.';
  AppendText(line, r.monthName, 3);
  line += "   ";
  AppendText(line, ProgramName(r.programCode), 8);
  line += "   von ";
  AppendNumber(line, r.startHour, 2);
  line += ':';
  AppendNumber(line, r.startMinute, 2);
  line += " bis ";
  AppendNumber(line, r.endHour, 2);
  line += ':';
  AppendNumber(line, r.endMinute, 2);
  line += "   =  ";
  AppendNumber(line, duration / 3600, 2);
  line += ':';
  AppendNumber(line, rest / 60, 2);
  line += ':';
  AppendNumber(line, rest % 60, 2);
  return line;
}

std::string FormatTotalLine(int64_t totalSeconds) {
  char line[96];
  std::snprintf(line, sizeof line, "Summe: %lld Stunden %lld Minuten",
                static_cast<long long>(totalSeconds / 3600),
                static_cast<long long>((totalSeconds % 3600) / 60));
  return line;
}

}  // namespace korvzeit
