#include "batch_test_support.h"

#include <cstdio>
#include <cstring>

#include "batch_run.h"
#include "test_support.h"

namespace korvzeit::testing {

std::string Contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

bool Reachable() { return true; }
bool Unreachable() { return false; }

Outcome RunKorvZeit(const std::vector<std::string>& args, bool (*display)()) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = RunWithoutWindow(args, out, err, display);
  return {status, Contents(out), Contents(err)};
}

TimeLogRecord Period(int32_t year, const char* month, int32_t day, int32_t startHour, int32_t startMinute,
                     int32_t endHour, int32_t endMinute, int32_t program, int32_t duration) {
  TimeLogRecord r = SampleRecord();
  r.year = year;
  std::memset(r.monthName, 0, sizeof r.monthName);
  std::strncpy(r.monthName, month, 3);
  r.day = day;
  SetTimes(r, startHour, startMinute, 0, endHour, endMinute, 0);
  r.programCode = program;
  r.durationSeconds = duration;
  return r;
}

}  // namespace korvzeit::testing
