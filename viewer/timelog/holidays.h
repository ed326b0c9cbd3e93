// The public holidays of the German states (and the days all of them keep)
// as their holiday laws have them in each year from 1995 to 2100: the fixed
// days, the days counted from Easter, and the days of single states and
// single years. docs/holidays.md names the law behind every rule.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar_date.h"

namespace korvzeit {

// The sixteen states by their usual codes, and DE for the days that every
// state keeps.
enum class HolidayRegion : uint8_t {
  kBW, kBY, kBE, kBB, kHB, kHH, kHE, kMV, kNI, kNW, kRP, kSL, kSN, kST, kSH, kTH, kDE
};

// The years whose rules are known.
inline constexpr int32_t kFirstHolidayYear = 1995;
inline constexpr int32_t kLastHolidayYear = 2100;

// The region of a code ("BY", "by"); nothing for any other text.
std::optional<HolidayRegion> RegionOfCode(std::string_view code);
const char* RegionCode(HolidayRegion region);
// The state's German name ("Bayern"; "Deutschland" for DE).
const char* RegionName(HolidayRegion region);
// "BW, BY, ..., TH oder DE", for messages.
std::string RegionCodeList();

struct Holiday {
  CalendarDate date;
  const char* name;  // German, UTF-8
};

// The holidays of region in year, in date order; none for a year outside
// kFirstHolidayYear to kLastHolidayYear.
std::vector<Holiday> HolidaysOfYear(HolidayRegion region, int32_t year);

// A region's holidays looked up day by day; each year is worked out once.
class HolidayCalendar {
 public:
  explicit HolidayCalendar(HolidayRegion region) : region_(region) {}

  // The holiday's name on the day (a day number), or nullptr; two holidays
  // on one day (1 May and Ascension in 2008) as "Tag der Arbeit, Christi
  // Himmelfahrt".
  const std::string* NameOn(int64_t dayNumber);

 private:
  HolidayRegion region_;
  std::map<int64_t, std::string> names_;  // day number -> name, of the years seen
  std::map<int32_t, bool> yearsSeen_;
};

}  // namespace korvzeit
