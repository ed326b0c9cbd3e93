// The readable list of work periods that kvzgen turns into a time log.
//
// One work period per line, fields separated by blanks:
//
//   DATE START END PROGRAM [DURATION]
//   2024-03-04 08:05 12:30:15 quendrix
//   2024-03-05 22:00 01:30 morvak          (past midnight: 3:30 hours)
//   2024-03-06 09:00 10:00 drelox -1       (the viewer works it out)
//
// DATE is YYYY-MM-DD; START and END are HH:MM or HH:MM:SS of the day;
// PROGRAM is quendrix, drelox, morvak or a program code number; DURATION,
// in seconds, is stored as given instead of the time from START to END.
// Blank lines and lines starting with '#' are ignored, and so is a UTF-8
// byte-order mark at the start.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "work_period.h"

namespace kvzgen {

// Reads one line; false with a message in error when it is malformed.
// A blank or comment line reads as true with `isPeriod` false.
bool ParsePeriodLine(std::string_view line, WorkPeriod& period, bool& isPeriod, std::string& error);

struct ListError {
  std::size_t line = 0;  // 0: the list could not be read
  std::string message;
};

// Reads the whole list into periods; false at the first malformed line, at
// the period after the first maxPeriods, or when the list cannot be read.
bool ReadPeriodList(std::FILE* list, std::size_t maxPeriods, std::vector<WorkPeriod>& periods,
                    ListError& error);

}  // namespace kvzgen
