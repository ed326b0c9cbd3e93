#include "weekday_targets.h"

#include <cctype>
#include <vector>

#include "command_line.h"

namespace korvzeit {
namespace {

constexpr const char* kWeekdays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

std::optional<int32_t> WeekdayOf(std::string_view text) {
  for (int32_t i = 0; i < 7; ++i) {
    if (text.size() == 2 && std::toupper(static_cast<unsigned char>(text[0])) == kWeekdays[i][0] &&
        std::tolower(static_cast<unsigned char>(text[1])) == kWeekdays[i][1]) {
      return i + 1;
    }
  }
  return std::nullopt;
}

// "Mo" or "Mo-Do" added to days; false when it is neither.
bool AddDays(std::string_view item, std::vector<int32_t>& days) {
  const std::size_t dash = item.find('-');
  const std::optional<int32_t> first = WeekdayOf(item.substr(0, dash));
  const std::optional<int32_t> last = dash == std::string_view::npos ? first : WeekdayOf(item.substr(dash + 1));
  if (!first || !last || *last < *first) return false;
  for (int32_t day = *first; day <= *last; ++day) days.push_back(day);
  return true;
}

}  // namespace

WeekdayTargets WeekdayTargets::MondayToFriday(int64_t secondsPerDay) {
  WeekdayTargets targets;
  for (std::size_t i = 0; i < 5; ++i) targets.seconds[i] = secondsPerDay;
  return targets;
}

std::optional<WeekdayTargets> ParseWeekdayTargets(std::string_view text) {
  WeekdayTargets targets;
  bool named[8] = {};
  std::vector<int32_t> pending;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (comma != std::string_view::npos && text.empty()) return std::nullopt;  // a trailing comma
    const std::size_t equals = item.find('=');
    if (!AddDays(item.substr(0, equals), pending)) return std::nullopt;
    if (equals == std::string_view::npos) continue;
    const std::optional<int64_t> seconds = ParseTarget(item.substr(equals + 1));
    if (!seconds) return std::nullopt;
    for (int32_t day : pending) {
      if (named[day]) return std::nullopt;
      named[day] = true;
      targets.seconds[static_cast<std::size_t>(day - 1)] = *seconds;
    }
    pending.clear();
  }
  if (!pending.empty()) return std::nullopt;
  for (bool any : named) {
    if (any) return targets;
  }
  return std::nullopt;
}

const char* WeekdayAbbreviation(int32_t isoWeekday) { return kWeekdays[isoWeekday - 1]; }

}  // namespace korvzeit
