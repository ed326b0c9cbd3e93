#include "absences.h"

#include <gtest/gtest.h>

#include "calendar_date.h"

namespace korvzeit {
namespace {

int64_t Day(int32_t year, int32_t month, int32_t day) { return DayNumber({year, month, day}); }

TEST(Absences, RangesSingleDaysHalfDaysCommentsAndLineEnds) {
  const ParsedAbsences parsed = ParseAbsences(
      "\xEF\xBB\xBF# Urlaubsplan 2024\r\n"
      "2024-03-25..2024-03-28 Urlaub\r\n"
      "\n"
      "   \t  # nur ein Kommentar\n"
      "2024-04-02 Krank\n"
      "\t2024-04-05  Gleittag   halb # nachmittags\n"
      "2024-12-31 Frei");
  ASSERT_EQ(parsed.error, "");
  const AbsenceList& list = parsed.list;
  ASSERT_EQ(list.Entries().size(), 4u);
  EXPECT_EQ(list.On(Day(2024, 3, 24)), nullptr);
  ASSERT_NE(list.On(Day(2024, 3, 25)), nullptr);
  EXPECT_EQ(list.On(Day(2024, 3, 25))->kind, "Urlaub");
  EXPECT_EQ(list.On(Day(2024, 3, 28))->line, 2);
  EXPECT_EQ(list.On(Day(2024, 3, 29)), nullptr);
  EXPECT_EQ(list.On(Day(2024, 4, 2))->kind, "Krank");
  EXPECT_FALSE(list.On(Day(2024, 4, 2))->half);
  EXPECT_TRUE(list.On(Day(2024, 4, 5))->half);
  EXPECT_EQ(list.On(Day(2024, 4, 5))->line, 6);
  EXPECT_EQ(list.On(Day(2024, 12, 31))->kind, "Frei");
}

TEST(Absences, KindsInWindows1252OrUtf8ReadAlike) {
  const ParsedAbsences ansi = ParseAbsences("2024-01-02 Fortbildung\n2024-01-03 Sonderurlaub\xFC\n");
  const ParsedAbsences utf8 = ParseAbsences("2024-01-02 Fortbildung\n2024-01-03 Sonderurlaub\xC3\xBC\n");
  ASSERT_EQ(ansi.error, "");
  ASSERT_EQ(utf8.error, "");
  EXPECT_EQ(ansi.list.On(Day(2024, 1, 3))->kind, "Sonderurlaub\xC3\xBC");
  EXPECT_EQ(utf8.list.On(Day(2024, 1, 3))->kind, "Sonderurlaub\xC3\xBC");
}

TEST(Absences, AMalformedLineIsAnErrorNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"2024-01-02\n", "Zeile 1: erwartet JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]"},
      {"# Kopf\n2024-01-02 Urlaub halb extra\n", "Zeile 2: erwartet JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]"},
      {"2024-02-30 Urlaub\n",
       "Zeile 1: kein Datum oder Zeitraum (JJJJ-MM-TT oder JJJJ-MM-TT..JJJJ-MM-TT): \"2024-02-30\""},
      {"2024-01-02..2024-01 Urlaub\n",
       "Zeile 1: kein Datum oder Zeitraum (JJJJ-MM-TT oder JJJJ-MM-TT..JJJJ-MM-TT): \"2024-01-02..2024-01\""},
      {"2024-01-05..2024-01-04 Urlaub\n",
       "Zeile 1: der Zeitraum endet vor seinem Anfang: \"2024-01-05..2024-01-04\""},
      {"2024-01-02 Urlaub ganz\n", "Zeile 1: nach der Art steht nur \"halb\", nicht \"ganz\""},
      {"2024-01-02..2024-01-04 Urlaub\n2024-01-04 Krank\n", "Zeile 2: überschneidet sich mit Zeile 1"},
      {"2024-01-04 Krank\n2024-01-01..2024-01-04 Urlaub\n", "Zeile 2: überschneidet sich mit Zeile 1"},
      {"2024-01-02 Ur\x1B[2Jlaub\n", "Zeile 1: Steuerzeichen in der Zeile"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseAbsences(c.text).error, c.error) << c.text;
}

TEST(Absences, AdjacentRangesDoNotOverlap) {
  const ParsedAbsences parsed = ParseAbsences("2024-01-05..2024-01-07 Urlaub\n2024-01-01..2024-01-04 Frei\n"
                                              "2024-01-08 Krank\n");
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.list.On(Day(2024, 1, 4))->kind, "Frei");
  EXPECT_EQ(parsed.list.On(Day(2024, 1, 5))->kind, "Urlaub");
  EXPECT_EQ(parsed.list.On(Day(2024, 1, 8))->kind, "Krank");
}

}  // namespace
}  // namespace korvzeit
