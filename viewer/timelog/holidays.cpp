#include "holidays.h"

#include <algorithm>
#include <cctype>

#include "easter.h"

namespace korvzeit {
namespace {

struct RegionEntry {
  HolidayRegion region;
  const char* code;
  const char* name;
};

constexpr RegionEntry kRegions[] = {
    {HolidayRegion::kBW, "BW", "Baden-Württemberg"},
    {HolidayRegion::kBY, "BY", "Bayern"},
    {HolidayRegion::kBE, "BE", "Berlin"},
    {HolidayRegion::kBB, "BB", "Brandenburg"},
    {HolidayRegion::kHB, "HB", "Bremen"},
    {HolidayRegion::kHH, "HH", "Hamburg"},
    {HolidayRegion::kHE, "HE", "Hessen"},
    {HolidayRegion::kMV, "MV", "Mecklenburg-Vorpommern"},
    {HolidayRegion::kNI, "NI", "Niedersachsen"},
    {HolidayRegion::kNW, "NW", "Nordrhein-Westfalen"},
    {HolidayRegion::kRP, "RP", "Rheinland-Pfalz"},
    {HolidayRegion::kSL, "SL", "Saarland"},
    {HolidayRegion::kSN, "SN", "Sachsen"},
    {HolidayRegion::kST, "ST", "Sachsen-Anhalt"},
    {HolidayRegion::kSH, "SH", "Schleswig-Holstein"},
    {HolidayRegion::kTH, "TH", "Thüringen"},
    {HolidayRegion::kDE, "DE", "Deutschland"},
};

using RegionMask = uint32_t;

constexpr RegionMask Bit(HolidayRegion region) { return RegionMask{1} << static_cast<unsigned>(region); }

template <typename... Regions>
constexpr RegionMask Only(Regions... regions) {
  return (Bit(regions) | ...);
}

using enum HolidayRegion;
constexpr RegionMask kEverywhere = (Bit(kDE) << 1) - 1;
// The states that have kept the Reformation day since 1991.
constexpr RegionMask kReformationStates = Only(kBB, kMV, kSN, kST, kTH);
// The states that made it a holiday from 2018 on.
constexpr RegionMask kReformationFrom2018 = Only(kHB, kHH, kNI, kSH);

// How a rule finds its day in a year.
enum class DayRule : uint8_t {
  kFixed,        // month and day
  kFromEaster,   // offset days from Easter Sunday
  kRepentance,   // the Wednesday before 23 November
};

struct HolidayRule {
  const char* name;
  DayRule rule;
  int32_t month;   // kFixed
  int32_t day;     // kFixed: day of month; kFromEaster: offset in days
  RegionMask regions;
  int32_t firstYear;
  int32_t lastYear;
};

constexpr int32_t F = kFirstHolidayYear;
constexpr int32_t L = kLastHolidayYear;

// Every rule, each with the years it is in force; docs/holidays.md gives
// the law of each.
constexpr HolidayRule kRules[] = {
    {"Neujahr", DayRule::kFixed, 1, 1, kEverywhere, F, L},
    {"Heilige Drei Könige", DayRule::kFixed, 1, 6, Only(kBW, kBY, kST), F, L},
    {"Internationaler Frauentag", DayRule::kFixed, 3, 8, Only(kBE), 2019, L},
    {"Internationaler Frauentag", DayRule::kFixed, 3, 8, Only(kMV), 2023, L},
    {"Karfreitag", DayRule::kFromEaster, 0, -2, kEverywhere, F, L},
    {"Ostersonntag", DayRule::kFromEaster, 0, 0, Only(kBB), F, L},
    {"Ostermontag", DayRule::kFromEaster, 0, 1, kEverywhere, F, L},
    {"Tag der Arbeit", DayRule::kFixed, 5, 1, kEverywhere, F, L},
    {"Tag der Befreiung", DayRule::kFixed, 5, 8, Only(kBE), 2020, 2020},
    {"Tag der Befreiung", DayRule::kFixed, 5, 8, Only(kBE), 2025, 2025},
    {"Christi Himmelfahrt", DayRule::kFromEaster, 0, 39, kEverywhere, F, L},
    {"Pfingstsonntag", DayRule::kFromEaster, 0, 49, Only(kBB), F, L},
    {"Pfingstmontag", DayRule::kFromEaster, 0, 50, kEverywhere, F, L},
    {"Fronleichnam", DayRule::kFromEaster, 0, 60, Only(kBW, kBY, kHE, kNW, kRP, kSL), F, L},
    {"Mariä Himmelfahrt", DayRule::kFixed, 8, 15, Only(kBY, kSL), F, L},
    {"Weltkindertag", DayRule::kFixed, 9, 20, Only(kTH), 2019, L},
    {"Tag der Deutschen Einheit", DayRule::kFixed, 10, 3, kEverywhere, F, L},
    {"Reformationstag", DayRule::kFixed, 10, 31, kReformationStates, F, L},
    {"Reformationstag", DayRule::kFixed, 10, 31, kEverywhere & ~kReformationStates, 2017, 2017},
    {"Reformationstag", DayRule::kFixed, 10, 31, kReformationFrom2018, 2018, L},
    {"Allerheiligen", DayRule::kFixed, 11, 1, Only(kBW, kBY, kNW, kRP, kSL), F, L},
    {"Buß- und Bettag", DayRule::kRepentance, 0, 0, Only(kSN), F, L},
    {"1. Weihnachtstag", DayRule::kFixed, 12, 25, kEverywhere, F, L},
    {"2. Weihnachtstag", DayRule::kFixed, 12, 26, kEverywhere, F, L},
};

CalendarDate DayOfRule(const HolidayRule& rule, int32_t year, int64_t easter) {
  switch (rule.rule) {
    case DayRule::kFromEaster:
      return DateOfDayNumber(easter + rule.day);
    case DayRule::kRepentance: {
      // 22 November less the days since the Wednesday before it.
      const int64_t day22 = DayNumber({year, 11, 22});
      return DateOfDayNumber(day22 - (IsoWeekday(day22) + 4) % 7);
    }
    default:
      return {year, rule.month, rule.day};
  }
}

}  // namespace

std::optional<HolidayRegion> RegionOfCode(std::string_view code) {
  for (const RegionEntry& entry : kRegions) {
    if (code.size() == 2 && std::toupper(static_cast<unsigned char>(code[0])) == entry.code[0] &&
        std::toupper(static_cast<unsigned char>(code[1])) == entry.code[1]) {
      return entry.region;
    }
  }
  return std::nullopt;
}

const char* RegionCode(HolidayRegion region) { return kRegions[static_cast<unsigned>(region)].code; }

const char* RegionName(HolidayRegion region) { return kRegions[static_cast<unsigned>(region)].name; }

std::string RegionCodeList() {
  std::string list;
  for (const RegionEntry& entry : kRegions) {
    if (!list.empty()) list += entry.region == HolidayRegion::kDE ? " oder " : ", ";
    list += entry.code;
  }
  return list;
}

std::vector<Holiday> HolidaysOfYear(HolidayRegion region, int32_t year) {
  std::vector<Holiday> days;
  if (year < kFirstHolidayYear || year > kLastHolidayYear) return days;
  const int64_t easter = DayNumber(EasterSunday(year));
  for (const HolidayRule& rule : kRules) {
    if ((rule.regions & Bit(region)) != 0 && year >= rule.firstYear && year <= rule.lastYear) {
      days.push_back({DayOfRule(rule, year, easter), rule.name});
    }
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
  return days;
}

const std::string* HolidayCalendar::NameOn(int64_t dayNumber) {
  const int32_t year = DateOfDayNumber(dayNumber).year;
  if (!yearsSeen_[year]) {
    yearsSeen_[year] = true;
    for (const Holiday& holiday : HolidaysOfYear(region_, year)) {
      std::string& name = names_[DayNumber(holiday.date)];
      if (!name.empty()) name += ", ";
      name += holiday.name;
    }
  }
  const auto found = names_.find(dayNumber);
  return found == names_.end() ? nullptr : &found->second;
}

}  // namespace korvzeit
