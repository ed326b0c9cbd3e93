#include "period_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "generated_periods.h"
#include "log_writer.h"
#include "work_period.h"

namespace kvzgen {
namespace {

TEST(PeriodListTest, LinesThatAreNoPeriods) {
  for (const char* line : {"", "   \t", "# a comment", "  #2024-01-01 08:00 09:00 drelox", "\r"}) {
    WorkPeriod p;
    bool isPeriod = true;
    std::string error;
    EXPECT_TRUE(ParsePeriodLine(line, p, isPeriod, error)) << line;
    EXPECT_FALSE(isPeriod) << line;
  }
}

TEST(PeriodListTest, PeriodsBecomeRecords) {
  const struct {
    const char* line;
    const char* month;
    const char* weekday;
    int32_t start[3], end[3];
    int32_t program, duration;
  } cases[] = {
      {"2024-03-04 08:05 12:30:15 quendrix", "M\xE4r", "Mon", {8, 5, 0}, {12, 30, 15}, 1, 15915},
      {"2024-12-31\t22:00 01:30 morvak\r", "Dez", "Die", {22, 0, 0}, {1, 30, 0}, 3, 12600},
      {"2000-02-29 09:00 10:00 drelox -1", "Feb", "Die", {9, 0, 0}, {10, 0, 0}, 2, -1},
      {"1999-10-03 07:00:59 07:01 17 0", "Okt", "Son", {7, 0, 59}, {7, 1, 0}, 17, 0},
      // An end equal to the start is no time, not a whole day.
      {"2024-03-04 08:05 08:05:00 drelox", "M\xE4r", "Mon", {8, 5, 0}, {8, 5, 0}, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WorkPeriod p;
    bool isPeriod = false;
    std::string error;
    ASSERT_TRUE(ParsePeriodLine(c.line, p, isPeriod, error)) << error;
    EXPECT_TRUE(isPeriod);
    korvzeit::TimeLogRecord r = ToRecord(p);
    EXPECT_STREQ(r.monthName, c.month);
    EXPECT_STREQ(r.secondName, c.weekday);
    EXPECT_EQ(r.leadingValue, p.month);
    EXPECT_EQ((std::array{r.startHour, r.startMinute, r.startSecond}),
              (std::array{c.start[0], c.start[1], c.start[2]}));
    EXPECT_EQ((std::array{r.endHour, r.endMinute, r.endSecond}), (std::array{c.end[0], c.end[1], c.end[2]}));
    EXPECT_EQ(r.programCode, c.program);
    EXPECT_EQ(r.durationSeconds, c.duration);
  }
}

TEST(PeriodListTest, MalformedLinesSayWhatIsWrong) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"2024-03-04 08:05 12:30", "expected DATE START END PROGRAM [DURATION]"},
      {"2024-03-04 08:05 12:30 drelox 5 6", "expected DATE START END PROGRAM [DURATION]"},
      {"2023-02-29 08:05 12:30 drelox", "bad date (YYYY-MM-DD)"},
      {"2024-3 08:05 12:30 drelox", "bad date (YYYY-MM-DD)"},
      {"2024-03-04 24:00 12:30 drelox", "bad start time (HH:MM or HH:MM:SS)"},
      {"2024-03-04 08:-5 12:30 drelox", "bad start time (HH:MM or HH:MM:SS)"},
      {"2024-03-04 08:05 12:60 drelox", "bad end time (HH:MM or HH:MM:SS)"},
      {"2024-03-04 08:05 12:30:00:00 drelox", "bad end time (HH:MM or HH:MM:SS)"},
      {"2024-03-04 08:05 12:30 word", "bad program"},
      {"2024-03-04 08:05 12:30 drelox 1h", "bad duration (whole seconds)"},
      {"2024-03-04 08:05 12:30 drelox 9999999999", "bad duration (whole seconds)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WorkPeriod p;
    bool isPeriod = false;
    std::string error;
    EXPECT_FALSE(ParsePeriodLine(c.line, p, isPeriod, error));
    EXPECT_EQ(error, c.error);
  }
}

// The list as a file: every period in order, the first bad line by its
// number, and no more periods than asked for.
TEST(PeriodListTest, ReadsAWholeListOrNamesTheLineThatStopsIt) {
  const struct {
    const char* text;
    std::size_t periods;  // read when the list is good
    std::size_t line;     // the line that stops it, else 0
    const char* error;
  } cases[] = {
      {"# two periods\n2024-03-04 08:05 12:30 drelox\n\n2024-03-05 22:00 01:30 morvak", 2, 0, ""},
      {"2024-03-04 08:05 12:30 drelox\n2024-02-30 08:05 12:30 drelox\n", 0, 2, "bad date (YYYY-MM-DD)"},
      {"2024-03-04 08:05 12:30 drelox\n# c\n2024-03-04 08:05 12:30 drelox\n2024-03-04 08:05 12:30 drelox\n", 0,
       4, "more than 2 work periods, the most a log holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::FILE* list = ::fmemopen(const_cast<char*>(c.text), std::strlen(c.text), "r");
    ASSERT_NE(list, nullptr);
    std::vector<WorkPeriod> periods;
    ListError error;
    EXPECT_EQ(ReadPeriodList(list, 2, periods, error), c.line == 0);
    std::fclose(list);
    if (c.line == 0) {
      EXPECT_EQ(periods.size(), c.periods);
    } else {
      EXPECT_EQ(error.line, c.line);
    }
    EXPECT_EQ(error.message, c.error);
  }
}

// The readers address records by 32-bit offsets: the fullest log's last
// record ends within them, one more would not.
TEST(PeriodListTest, TheFullestLogStaysWithinThirtyTwoBitOffsets) {
  const int64_t recordEnd = (int64_t{kMaxPeriods} + 1) * korvzeit::kTimeLogRecordSize;
  EXPECT_LE(recordEnd, std::numeric_limits<int32_t>::max());
  EXPECT_GT(recordEnd + korvzeit::kTimeLogRecordSize, std::numeric_limits<int32_t>::max());
}

TEST(PeriodListTest, GeneratedPeriodsAreValidAndRepeatable) {
  for (uint64_t i = 0; i < 5000; ++i) {
    WorkPeriod p = GeneratedPeriod(i);
    ASSERT_TRUE(IsValidDate(p.year, p.month, p.day)) << i;
    ASSERT_TRUE(p.startHour >= 0 && p.startHour < 24 && p.endHour >= 0 && p.endHour < 24) << i;
    ASSERT_GE(ToRecord(p).durationSeconds, p.durationSeconds ? -1 : 600) << i;
  }
  EXPECT_EQ(ToRecord(GeneratedPeriod(42)).durationSeconds, ToRecord(GeneratedPeriod(42)).durationSeconds);
}

}  // namespace
}  // namespace kvzgen
