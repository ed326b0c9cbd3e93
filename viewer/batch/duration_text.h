// Durations as the summaries show them: hours and minutes, seconds left off.
#pragma once

#include <cstdint>
#include <string>

namespace korvzeit {

// "H:MM", "-H:MM" for a negative duration.
std::string FormatHoursMinutes(int64_t seconds);
// A balance: "+H:MM", "-H:MM", or "0:00" when it is even.
std::string FormatBalance(int64_t seconds);

}  // namespace korvzeit
