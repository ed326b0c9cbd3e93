// Helpers of the display-less modes' tests: a run of KorvZeit in the test
// process with its output and messages caught, and a work period made to
// measure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "time_log_record.h"

namespace korvzeit::testing {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// What f holds, read from its start; f is closed.
std::string Contents(std::FILE* f);

bool Reachable();
bool Unreachable();

Outcome RunKorvZeit(const std::vector<std::string>& args, bool (*display)() = Unreachable);

// A period of day. month of year (a month name as logs have it), from
// startHour:startMinute to endHour:endMinute; duration -1 for the times'.
TimeLogRecord Period(int32_t year, const char* month, int32_t day, int32_t startHour, int32_t startMinute,
                     int32_t endHour, int32_t endMinute, int32_t program, int32_t duration);

}  // namespace korvzeit::testing
