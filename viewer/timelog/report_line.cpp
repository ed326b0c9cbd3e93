#include "report_line.h"

#include <cinttypes>
#include <cstdio>

#include "code_page.h"

namespace korvzeit {

const char* const programNames[4] = {"unbekannt", "quendrix", "drelox", "morvak"};

const char* ProgramName(int32_t programCode) {
  return programCode >= 1 && programCode <= 3 ? programNames[programCode] : programNames[0];
}

int64_t WorkDuration(const TimeLogRecord& r) {
  if (r.durationSeconds >= 0) return r.durationSeconds;
  return (int64_t{r.endHour} - r.startHour) * 3600 + (int64_t{r.endMinute} - r.startMinute) * 60 +
         (int64_t{r.endSecond} - r.startSecond);
}

// The line is formatted in the file's own 8-bit code page, so that the
// month text is cut and padded by its characters, and converted afterwards.
std::string FormatRecordLine(const TimeLogRecord& r, int64_t duration) {
  long long hours = duration / 3600;
  long long rest = duration % 3600;
  char line[256];
  std::snprintf(line, sizeof line,
                "%4d %3d.%-3.3s   %-8.8s   von %2d:%2d bis %2d:%2d   =  %2lld:%2lld:%2lld",
                static_cast<int>(r.year), static_cast<int>(r.day), r.monthName,
                ProgramName(r.programCode), static_cast<int>(r.startHour),
                static_cast<int>(r.startMinute), static_cast<int>(r.endHour),
                static_cast<int>(r.endMinute), hours, rest / 60, rest % 60);
  return AnsiToUtf8(line);
}

std::string FormatTotalLine(int64_t totalSeconds) {
  char line[96];
  std::snprintf(line, sizeof line, "Summe: %lld Stunden %lld Minuten",
                static_cast<long long>(totalSeconds / 3600),
                static_cast<long long>((totalSeconds % 3600) / 60));
  return line;
}

}  // namespace korvzeit
