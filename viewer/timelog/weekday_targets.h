// The hours owed on each day of the week: one time for Monday to Friday
// ("8:00"), or times per weekday ("Mo-Do=8:00,Fr=6:00").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvzeit {

struct WeekdayTargets {
  std::array<int64_t, 7> seconds{};  // Monday first, in seconds

  static WeekdayTargets MondayToFriday(int64_t secondsPerDay);
  // isoWeekday 1 (Monday) to 7 (Sunday).
  int64_t On(int32_t isoWeekday) const { return seconds[static_cast<std::size_t>(isoWeekday - 1)]; }
  friend bool operator==(const WeekdayTargets&, const WeekdayTargets&) = default;
};

// "Mo-Do=8:00,Fr=6:00": days (Mo Di Mi Do Fr Sa So, any letter case), day
// ranges and lists of them, each list ended by "=H:MM"; a day named twice,
// an unknown day or a time that is no H:MM up to 24:00 make nothing. Days
// not named owe nothing.
std::optional<WeekdayTargets> ParseWeekdayTargets(std::string_view text);

// The German two-letter name of isoWeekday ("Mo" to "So").
const char* WeekdayAbbreviation(int32_t isoWeekday);

}  // namespace korvzeit
