// The hours owed: a target for each Monday to Friday of a range of days,
// whether or not anything was worked on it; Saturdays and Sundays owe
// nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace korvzeit {

// Calls owe(dayNumber) for every Monday to Friday from first to last (day
// numbers, both included).
void ForEachWorkingDay(int64_t first, int64_t last, const std::function<void(int64_t dayNumber)>& owe);

// The target of a range: targetPerDay times the Mondays to Fridays in it.
int64_t TargetOfRange(int64_t first, int64_t last, int64_t targetPerDay);

}  // namespace korvzeit
