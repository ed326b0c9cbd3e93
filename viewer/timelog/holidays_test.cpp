#include "holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvzeit {
namespace {

constexpr const char* kAllCodes[] = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI",
                                     "NW", "RP", "SL", "SN", "ST", "SH", "TH", "DE"};

HolidayRegion Region(const char* code) { return *RegionOfCode(code); }

std::vector<std::string> Lines(const char* code, int32_t year) {
  std::vector<std::string> lines;
  for (const Holiday& h : HolidaysOfYear(Region(code), year)) {
    lines.push_back(FormatDate(h.date) + "\t" + h.name);
  }
  return lines;
}

// The holiday a region has on "YYYY-MM-DD", or "" when none.
std::string NameOn(const char* code, const std::string& date) {
  for (const std::string& line : Lines(code, std::stoi(date.substr(0, 4)))) {
    if (line.compare(0, 10, date) == 0) return line.substr(11);
  }
  return "";
}

TEST(HolidayRegions, EveryCodeInAnyLetterCaseAndNothingElse) {
  for (const char* code : kAllCodes) {
    ASSERT_TRUE(RegionOfCode(code)) << code;
    EXPECT_STREQ(RegionCode(*RegionOfCode(code)), code);
    const std::string lower = {static_cast<char>(code[0] + 32), static_cast<char>(code[1] + 32)};
    EXPECT_EQ(RegionOfCode(lower), RegionOfCode(code));
  }
  for (const char* wrong : {"", "B", "BYX", "XX", "D", "EU"}) EXPECT_FALSE(RegionOfCode(wrong)) << wrong;
  EXPECT_STREQ(RegionName(Region("TH")), "Thüringen");
  EXPECT_EQ(RegionCodeList(), "BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH oder DE");
}

// Whole years written from the holiday laws and the calendars of the
// state governments.
TEST(HolidayLists, WholeYearsOfStatesWithTheirOwnDays) {
  EXPECT_EQ(Lines("BY", 2024), (std::vector<std::string>{
                                   "2024-01-01\tNeujahr", "2024-01-06\tHeilige Drei Könige",
                                   "2024-03-29\tKarfreitag", "2024-04-01\tOstermontag",
                                   "2024-05-01\tTag der Arbeit", "2024-05-09\tChristi Himmelfahrt",
                                   "2024-05-20\tPfingstmontag", "2024-05-30\tFronleichnam",
                                   "2024-08-15\tMariä Himmelfahrt", "2024-10-03\tTag der Deutschen Einheit",
                                   "2024-11-01\tAllerheiligen", "2024-12-25\t1. Weihnachtstag",
                                   "2024-12-26\t2. Weihnachtstag"}));
  EXPECT_EQ(Lines("BE", 2025), (std::vector<std::string>{
                                   "2025-01-01\tNeujahr", "2025-03-08\tInternationaler Frauentag",
                                   "2025-04-18\tKarfreitag", "2025-04-21\tOstermontag",
                                   "2025-05-01\tTag der Arbeit", "2025-05-08\tTag der Befreiung",
                                   "2025-05-29\tChristi Himmelfahrt", "2025-06-09\tPfingstmontag",
                                   "2025-10-03\tTag der Deutschen Einheit", "2025-12-25\t1. Weihnachtstag",
                                   "2025-12-26\t2. Weihnachtstag"}));
  EXPECT_EQ(Lines("SN", 2023), (std::vector<std::string>{
                                   "2023-01-01\tNeujahr", "2023-04-07\tKarfreitag", "2023-04-10\tOstermontag",
                                   "2023-05-01\tTag der Arbeit", "2023-05-18\tChristi Himmelfahrt",
                                   "2023-05-29\tPfingstmontag", "2023-10-03\tTag der Deutschen Einheit",
                                   "2023-10-31\tReformationstag", "2023-11-22\tBuß- und Bettag",
                                   "2023-12-25\t1. Weihnachtstag", "2023-12-26\t2. Weihnachtstag"}));
  EXPECT_EQ(Lines("BB", 1995), (std::vector<std::string>{
                                   "1995-01-01\tNeujahr", "1995-04-14\tKarfreitag", "1995-04-16\tOstersonntag",
                                   "1995-04-17\tOstermontag", "1995-05-01\tTag der Arbeit",
                                   "1995-05-25\tChristi Himmelfahrt", "1995-06-04\tPfingstsonntag",
                                   "1995-06-05\tPfingstmontag", "1995-10-03\tTag der Deutschen Einheit",
                                   "1995-10-31\tReformationstag", "1995-12-25\t1. Weihnachtstag",
                                   "1995-12-26\t2. Weihnachtstag"}));
  EXPECT_EQ(Lines("DE", 2100), (std::vector<std::string>{
                                   "2100-01-01\tNeujahr", "2100-03-26\tKarfreitag", "2100-03-29\tOstermontag",
                                   "2100-05-01\tTag der Arbeit", "2100-05-06\tChristi Himmelfahrt",
                                   "2100-05-17\tPfingstmontag", "2100-10-03\tTag der Deutschen Einheit",
                                   "2100-12-25\t1. Weihnachtstag", "2100-12-26\t2. Weihnachtstag"}));
}

// The number of holidays of each region in the years around every change
// of the laws, in the order of kAllCodes.
TEST(HolidayLists, CountsPerStateInTheYearsTheLawsChanged) {
  const struct {
    int32_t year;
    int counts[17];
  } kCounts[] = {
      //      BW  BY  BE  BB  HB  HH  HE  MV  NI  NW  RP  SL  SN  ST  SH  TH  DE
      {1995, {12, 13, 9, 12, 9, 9, 10, 10, 9, 11, 11, 12, 11, 11, 9, 10, 9}},
      {2016, {12, 13, 9, 12, 9, 9, 10, 10, 9, 11, 11, 12, 11, 11, 9, 10, 9}},
      {2017, {13, 14, 10, 12, 10, 10, 11, 10, 10, 12, 12, 13, 11, 11, 10, 10, 10}},
      {2018, {12, 13, 9, 12, 10, 10, 10, 10, 10, 11, 11, 12, 11, 11, 10, 10, 9}},
      {2019, {12, 13, 10, 12, 10, 10, 10, 10, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
      {2020, {12, 13, 11, 12, 10, 10, 10, 10, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
      {2022, {12, 13, 10, 12, 10, 10, 10, 10, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
      {2023, {12, 13, 10, 12, 10, 10, 10, 11, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
      {2025, {12, 13, 11, 12, 10, 10, 10, 11, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
      {2100, {12, 13, 10, 12, 10, 10, 10, 11, 10, 11, 11, 12, 11, 11, 10, 11, 9}},
  };
  for (const auto& row : kCounts) {
    for (int i = 0; i < 17; ++i) {
      EXPECT_EQ(Lines(kAllCodes[i], row.year).size(), static_cast<std::size_t>(row.counts[i]))
          << kAllCodes[i] << " " << row.year;
    }
  }
}

// Single days, where the laws changed and where the states differ.
TEST(HolidayLists, TheDaysOfSingleStatesAndYears) {
  const struct {
    const char* region;
    const char* date;
    const char* name;  // "" for no holiday
  } kCases[] = {
      {"BE", "2018-03-08", ""},
      {"BE", "2019-03-08", "Internationaler Frauentag"},
      {"MV", "2022-03-08", ""},
      {"MV", "2023-03-08", "Internationaler Frauentag"},
      {"BB", "2023-03-08", ""},
      {"BE", "2019-05-08", ""},
      {"BE", "2020-05-08", "Tag der Befreiung"},
      {"BE", "2021-05-08", ""},
      {"BE", "2024-05-08", ""},
      {"BE", "2025-05-08", "Tag der Befreiung"},
      {"BE", "2026-05-08", ""},
      {"BB", "2020-05-08", ""},
      {"TH", "2018-09-20", ""},
      {"TH", "2019-09-20", "Weltkindertag"},
      {"SN", "2019-09-20", ""},
      {"BW", "2016-10-31", ""},
      {"BW", "2017-10-31", "Reformationstag"},
      {"BY", "2017-10-31", "Reformationstag"},
      {"DE", "2017-10-31", "Reformationstag"},
      {"BY", "2018-10-31", ""},
      {"DE", "2018-10-31", ""},
      {"HB", "2016-10-31", ""},
      {"HB", "2018-10-31", "Reformationstag"},
      {"HH", "2018-10-31", "Reformationstag"},
      {"NI", "2018-10-31", "Reformationstag"},
      {"SH", "2018-10-31", "Reformationstag"},
      {"SH", "2016-10-31", ""},
      {"SN", "1995-10-31", "Reformationstag"},
      {"TH", "2000-10-31", "Reformationstag"},
      {"MV", "2010-10-31", "Reformationstag"},
      {"ST", "2010-10-31", "Reformationstag"},
      {"SN", "1995-11-22", "Buß- und Bettag"},
      {"SN", "2022-11-16", "Buß- und Bettag"},
      {"SN", "2024-11-20", "Buß- und Bettag"},
      {"SN", "2025-11-19", "Buß- und Bettag"},
      {"SN", "2026-11-18", "Buß- und Bettag"},
      {"BY", "2023-11-22", ""},
      {"BW", "2024-05-30", "Fronleichnam"},
      {"HE", "2024-05-30", "Fronleichnam"},
      {"NW", "2019-06-20", "Fronleichnam"},
      {"RP", "2025-06-19", "Fronleichnam"},
      {"SL", "2025-06-19", "Fronleichnam"},
      {"SN", "2024-05-30", ""},
      {"TH", "2024-05-30", ""},
      {"BY", "2024-08-15", "Mariä Himmelfahrt"},
      {"SL", "1995-08-15", "Mariä Himmelfahrt"},
      {"BW", "2024-08-15", ""},
      {"NW", "2024-11-01", "Allerheiligen"},
      {"HE", "2024-11-01", ""},
      {"ST", "2024-01-06", "Heilige Drei Könige"},
      {"SN", "2024-01-06", ""},
      {"HE", "2024-03-31", ""},
      {"BB", "2024-03-31", "Ostersonntag"},
      {"BB", "2024-05-19", "Pfingstsonntag"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NameOn(c.region, c.date), c.name) << c.region << " " << c.date;
}

TEST(HolidayLists, OnlyTheYearsWhoseRulesAreKnown) {
  for (const char* code : kAllCodes) {
    EXPECT_TRUE(Lines(code, 1994).empty()) << code;
    EXPECT_FALSE(Lines(code, 1995).empty()) << code;
    EXPECT_FALSE(Lines(code, 2100).empty()) << code;
    EXPECT_TRUE(Lines(code, 2101).empty()) << code;
  }
}

// Laws over every region and year: the days come in date order, each in
// its year; every state keeps the days DE keeps.
TEST(HolidayLists, EveryYearIsInOrderAndHoldsTheNationwideDays) {
  for (int32_t year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
    const std::vector<std::string> nationwide = Lines("DE", year);
    for (const char* code : kAllCodes) {
      const std::vector<std::string> lines = Lines(code, year);
      for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_LE(lines[i - 1].substr(0, 10), lines[i].substr(0, 10)) << code << " " << year;
      }
      ASSERT_EQ(lines.front().substr(0, 10), std::to_string(year) + "-01-01");
      ASSERT_EQ(lines.back().substr(0, 10), std::to_string(year) + "-12-26");
      for (const std::string& day : nationwide) {
        ASSERT_NE(std::find(lines.begin(), lines.end(), day), lines.end()) << code << " " << day;
      }
    }
  }
}

// In 2008 Ascension fell on 1 May: two holidays, two lines, one note.
TEST(HolidayLists, TwoHolidaysOnOneDayAreBothListed) {
  const std::vector<std::string> lines = Lines("NW", 2008);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "2008-05-01\tTag der Arbeit"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "2008-05-01\tChristi Himmelfahrt"), 1);
  HolidayCalendar calendar(Region("NW"));
  EXPECT_EQ(*calendar.NameOn(DayNumber({2008, 5, 1})), "Tag der Arbeit, Christi Himmelfahrt");
}

TEST(HolidayCalendars, FindTheDaysOfAnyYearAsTheListsHaveThem) {
  HolidayCalendar calendar(Region("SN"));
  EXPECT_EQ(*calendar.NameOn(DayNumber({2024, 11, 20})), "Buß- und Bettag");
  EXPECT_EQ(*calendar.NameOn(DayNumber({1999, 12, 26})), "2. Weihnachtstag");
  EXPECT_EQ(calendar.NameOn(DayNumber({2024, 11, 21})), nullptr);
  EXPECT_EQ(calendar.NameOn(DayNumber({1994, 12, 26})), nullptr);
}

}  // namespace
}  // namespace korvzeit
