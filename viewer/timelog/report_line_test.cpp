#include "report_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "test_support.h"

namespace korvzeit {
namespace {

struct LineCase {
  const char* name;
  std::function<void(TimeLogRecord&)> change;
  std::string line;
};

TEST(ReportLineTest, RecordLines) {
  const LineCase cases[] = {
      {"everyday period", [](TimeLogRecord&) {},
       "2024   4.Mar   quendrix   von  8: 5 bis 12:30   =   4:25:15"},
      {"program 2", [](TimeLogRecord& r) { r.programCode = 2; },
       "2024   4.Mar   drelox     von  8: 5 bis 12:30   =   4:25:15"},
      {"program 3", [](TimeLogRecord& r) { r.programCode = 3; },
       "2024   4.Mar   morvak     von  8: 5 bis 12:30   =   4:25:15"},
      {"program 0", [](TimeLogRecord& r) { r.programCode = 0; },
       "2024   4.Mar   unbekann   von  8: 5 bis 12:30   =   4:25:15"},
      {"program 4", [](TimeLogRecord& r) { r.programCode = 4; },
       "2024   4.Mar   unbekann   von  8: 5 bis 12:30   =   4:25:15"},
      {"negative program", [](TimeLogRecord& r) { r.programCode = -1; },
       "2024   4.Mar   unbekann   von  8: 5 bis 12:30   =   4:25:15"},
      {"negative duration worked out from the times",
       [](TimeLogRecord& r) {
         r.durationSeconds = -5;
         testing::SetTimes(r, 8, 5, 10, 9, 7, 0);
       },
       "2024   4.Mar   quendrix   von  8: 5 bis  9: 7   =   1: 1:50"},
      {"night shift past midnight ends the next day",
       [](TimeLogRecord& r) {
         r.durationSeconds = -1;
         testing::SetTimes(r, 22, 0, 0, 1, 0, 0);
       },
       "2024   4.Mar   quendrix   von 22: 0 bis  1: 0   =   3: 0: 0"},
      {"night shift with seconds",
       [](TimeLogRecord& r) {
         r.durationSeconds = -1;
         testing::SetTimes(r, 23, 59, 30, 0, 0, 10);
       },
       "2024   4.Mar   quendrix   von 23:59 bis  0: 0   =   0: 0:40"},
      {"end equal to start is no night shift",
       [](TimeLogRecord& r) {
         r.durationSeconds = -1;
         testing::SetTimes(r, 8, 0, 0, 8, 0, 0);
       },
       "2024   4.Mar   quendrix   von  8: 0 bis  8: 0   =   0: 0: 0"},
      {"a stored negative-looking length is never touched: zero stays zero",
       [](TimeLogRecord& r) {
         r.durationSeconds = 0;
         testing::SetTimes(r, 22, 0, 0, 1, 0, 0);
       },
       "2024   4.Mar   quendrix   von 22: 0 bis  1: 0   =   0: 0: 0"},
      {"zero is not worked out", [](TimeLogRecord& r) { r.durationSeconds = 0; },
       "2024   4.Mar   quendrix   von  8: 5 bis 12:30   =   0: 0: 0"},
      {"seconds below a minute", [](TimeLogRecord& r) { r.durationSeconds = 59; },
       "2024   4.Mar   quendrix   von  8: 5 bis 12:30   =   0: 0:59"},
      {"month with a 0 byte", [](TimeLogRecord& r) { std::memcpy(r.monthName, "M\0r", 4); },
       "2024   4.M     quendrix   von  8: 5 bis 12:30   =   4:25:15"},
      {"month in Windows-1252", [](TimeLogRecord& r) { std::memcpy(r.monthName, "M\xE4r", 4); },
       "2024   4.Mär   quendrix   von  8: 5 bis 12:30   =   4:25:15"},
      {"wide values overflow their columns",
       [](TimeLogRecord& r) {
         r.year = -12345;
         r.day = 1000;
         r.startMinute = 123;
       },
       "-12345 1000.Mar   quendrix   von  8:123 bis 12:30   =   4:25:15"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TimeLogRecord record = testing::SampleRecord();
    c.change(record);
    EXPECT_EQ(FormatRecordLine(record, WorkDuration(record)), c.line);
  }
}

// A log's text never reaches the terminal or the window as a control
// character: C0, DEL and the C1 codes Windows-1252 leaves undefined show as
// "?", one for each, so the columns stay where they are.
TEST(ReportLineTest, ControlCharactersInTextsShowAsQuestionMarks) {
  const struct {
    const char* name;
    char month[4];
    const char* shown;
  } cases[] = {
      {"ESC c resets a terminal", "\x1B" "c", "?c "},
      {"BEL rings", "\x07" "ab", "?ab"},
      {"line end and tab", "\n\t\r", "???"},
      {"DEL", "M\x7F" "r", "M?r"},
      {"C1 codes 0x81 and 0x9D", "\x81\x9D" "x", "??x"},
      {"printable Windows-1252 above 0x7F stays", "\x80\x9F\xE4", "\u20AC\u0178\u00E4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimeLogRecord record = testing::SampleRecord();
    std::memcpy(record.monthName, c.month, 4);
    EXPECT_EQ(FormatRecordLine(record, 60),
              std::string("2024   4.") + c.shown + "   quendrix   von  8: 5 bis 12:30   =   0: 1: 0");
  }
}

// The line is put together by hand for speed; it must stay what printf
// makes of the report's format, for any stored values.
TEST(ReportLineTest, RecordLinesAreWhatPrintfMakesOfTheFormat) {
  const int32_t values[] = {0, 1, -1, 5, 9, 10, 59, -59, 99, 100, 999, 1000, 2024, -12345,
                            INT32_MAX, INT32_MIN};
  const char months[][4] = {"Mar", "M\0r", "", "Ab", "Dez"};
  std::mt19937 random(7);
  auto pick = [&] { return values[random() % std::size(values)]; };
  for (int i = 0; i < 20000; ++i) {
    TimeLogRecord r;
    r.year = pick();
    r.day = pick();
    std::memcpy(r.monthName, months[random() % std::size(months)], 4);
    r.programCode = pick();
    r.startHour = pick();
    r.startMinute = pick();
    r.endHour = pick();
    r.endMinute = pick();
    int64_t duration = int64_t{pick()} * (random() % 2 == 0 ? 1 : 3600);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "%4d %3d.%-3.3s   %-8.8s   von %2d:%2d bis %2d:%2d   =  %2lld:%2lld:%2lld", r.year,
                  r.day, r.monthName, ProgramName(r.programCode), r.startHour, r.startMinute, r.endHour,
                  r.endMinute, static_cast<long long>(duration / 3600),
                  static_cast<long long>(duration % 3600 / 60), static_cast<long long>(duration % 3600 % 60));
    ASSERT_EQ(FormatRecordLine(r, duration), expected) << i;
  }
}

TEST(ReportLineTest, DurationsNeverOverflow) {
  TimeLogRecord r = testing::SampleRecord();
  r.durationSeconds = -1;
  testing::SetTimes(r, INT32_MIN, 0, 0, INT32_MAX, 0, 0);
  EXPECT_EQ(WorkDuration(r), (int64_t{INT32_MAX} - INT32_MIN) * 3600);
}

TEST(ReportLineTest, TotalsDropLeftoverSeconds) {
  const struct {
    int64_t seconds;
    std::string line;
  } cases[] = {
      {0, "Summe: 0 Stunden 0 Minuten"},
      {3 * 59, "Summe: 0 Stunden 2 Minuten"},
      {3599, "Summe: 0 Stunden 59 Minuten"},
      {3600 + 59, "Summe: 1 Stunden 0 Minuten"},
      {-75600, "Summe: -21 Stunden 0 Minuten"},
      {-90, "Summe: 0 Stunden -1 Minuten"},
      {int64_t{INT32_MAX} + 1, "Summe: 596523 Stunden 14 Minuten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FormatTotalLine(c.seconds), c.line);
  }
}

TEST(ReportLineTest, ProgramNames) {
  EXPECT_STREQ(ProgramName(1), "quendrix");
  EXPECT_STREQ(ProgramName(2), "drelox");
  EXPECT_STREQ(ProgramName(3), "morvak");
  EXPECT_STREQ(ProgramName(INT32_MIN), "unbekannt");
}

}  // namespace
}  // namespace korvzeit
