// Durations as the summaries show them (hours and minutes, seconds left
// off), and times of day as the exports show them.
#pragma once

#include <cstdint>
#include <string>

namespace korvzeit {

// "H:MM", "-H:MM" for a negative duration.
std::string FormatHoursMinutes(int64_t seconds);
// A balance: "+H:MM", "-H:MM", or "0:00" when it is even.
std::string FormatBalance(int64_t seconds);

// Appends "HH:MM:SS", each part with at least two digits.
void AppendTimeOfDay(std::string& text, int32_t hour, int32_t minute, int32_t second);

}  // namespace korvzeit
