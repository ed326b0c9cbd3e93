// The lines of the working-time report, one work period or the total each.
#pragma once

#include <cstdint>
#include <string>

#include "time_log_record.h"

namespace korvzeit {

// Names of the programs that log work periods, by programCode 1 to 3; the
// first entry stands for every other code.
extern const char* const programNames[4];

const char* ProgramName(int32_t programCode);

// The period's length in seconds: durationSeconds, or when that is negative
// the difference of the end and start times of day; an end before the start
// is a period past midnight, which ends the next day (24 hours are added).
// Worked out in 64 bits so that no stored value can overflow it.
int64_t WorkDuration(const TimeLogRecord& record);

// "yyyy dd.Mon   program    von hh:mm bis hh:mm   =  hh:mm:ss" in UTF-8.
std::string FormatRecordLine(const TimeLogRecord& record, int64_t duration);

// "Summe: H Stunden M Minuten"; leftover seconds are dropped.
std::string FormatTotalLine(int64_t totalSeconds);

}  // namespace korvzeit
