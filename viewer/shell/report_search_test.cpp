/*
 * Checks FindText against a fixed six-line report: each table case gives a text and a starting
 * place and expects either no match or a start and a character length, and a separate test covers
 * a report without lines.
 */
#include "report_search.h"

#include <gtest/gtest.h>

#include <string>

namespace korvzeit {
namespace {

ReportLines Report() {
  ReportLines lines;
  for (const char* line : {"Arbeitszeiten an /tmp/a.kvz", "", "2024   4.Mär   quendrix   von  8: 5",
                           "2024   5.Mär   drelox     von  9: 0", "", "Summe: 9 Stunden 1 Minuten"})
    lines.Append(line);
  return lines;
}

TEST(ReportSearchTest, FindsFromThePlaceOnAndWrapsAround) {
  const ReportLines lines = Report();
  const struct {
    const char* name;
    const char* what;
    TextPlace from;
    std::optional<TextPlace> found;
    std::size_t length;
  } cases[] = {
      {"first match", "2024", {0, 0}, TextPlace{2, 0}, 4},
      {"next match after the first", "2024", {2, 1}, TextPlace{3, 0}, 4},
      {"wraps to the start", "2024", {3, 1}, TextPlace{2, 0}, 4},
      {"case does not matter", "SUMME", {0, 0}, TextPlace{5, 0}, 5},
      {"umlauts fold too, columns count characters", "MÄR   D", {0, 0}, TextPlace{3, 9}, 7},
      {"after an umlaut the column counts characters", "quendrix", {0, 0}, TextPlace{2, 15}, 8},
      {"only match is the place itself", "drelox", {3, 15}, TextPlace{3, 15}, 6},
      {"not there", "morvak", {0, 0}, std::nullopt, 0},
      {"empty text finds nothing", "", {0, 0}, std::nullopt, 0},
      {"a place past the end starts over", "Arbeit", {99, 0}, TextPlace{0, 0}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto match = FindText(lines, c.what, c.from);
    // ASSERT stops the case on a mismatch, so *c.found below is only read when both sides have a
    // match.
    ASSERT_EQ(match.has_value(), c.found.has_value());
    if (!match) continue;
    EXPECT_EQ(match->start, *c.found);
    EXPECT_EQ(match->length, c.length);
  }
}

TEST(ReportSearchTest, EmptyReportFindsNothing) {
  // A default-constructed report is the empty one, so even a one-letter text at place {0, 0} must
  // give nothing.
  EXPECT_FALSE(FindText(ReportLines(), "x", {}).has_value());
}

}  // namespace
}  // namespace korvzeit
