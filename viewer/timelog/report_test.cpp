#include "report.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <cerrno>
#include <string>
#include <vector>

#include "test_support.h"
#include "time_log_record.h"

namespace korvzeit {
namespace {

using Lines = std::vector<std::string>;

class ReportTest : public testing::ScratchDir {
 protected:
  // Runs the report and returns its result; the sink keeps what it got.
  bool Report(const std::string& path) { return ReportWorkingTimes(sink_, path); }
  const Lines& lines() const { return sink_.lines; }
  const Lines& warnings() const { return sink_.warnings; }

 private:
  testing::RecordingSink sink_;
};

TimeLogRecord Period(int32_t day, int32_t durationSeconds) {
  TimeLogRecord r = testing::SampleRecord();
  r.day = day;
  r.durationSeconds = durationSeconds;
  return r;
}

TEST_F(ReportTest, WholeReport) {
  TimeLogRecord midnight = Period(5, -1);
  testing::SetTimes(midnight, 22, 0, 0, 1, 0, 0);
  std::string path = WriteFile("w.kvz", testing::LogBytes(4, {Period(4, 30 * 3600 + 59), Period(6, 59),
                                                              midnight}));
  EXPECT_TRUE(Report(path));
  EXPECT_EQ(lines(), (Lines{
                         "Arbeitszeiten an " + path,
                         "",
                         "2024   4.Mar   quendrix   von  8: 5 bis 12:30   =  30: 0:59",
                         "2024   6.Mar   quendrix   von  8: 5 bis 12:30   =   0: 0:59",
                         "2024   5.Mar   quendrix   von 22: 0 bis  1: 0   =   3: 0: 0",
                         "",
                         "Summe: 33 Stunden 1 Minuten",
                     }));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(ReportTest, CountsOfOneOrLessGiveAnEmptyReport) {
  for (int32_t count : {1, 0, -1, INT32_MIN}) {
    SCOPED_TRACE(count);
    std::string path = WriteFile("few.kvz", testing::LogBytes(count, {Period(1, 60)}));
    testing::RecordingSink sink;
    EXPECT_TRUE(ReportWorkingTimes(sink, path));
    EXPECT_EQ(sink.lines, (Lines{"Arbeitszeiten an " + path, "", "", "Summe: 0 Stunden 0 Minuten"}));
  }
}

TEST_F(ReportTest, IgnoredBytesMayHoldAnything) {
  std::string bytes = testing::LogBytes(2, {Period(1, 3600)});
  for (std::size_t i = 8; i < 56; ++i) bytes[i] = '\xAA';
  for (std::size_t i = 56 + 50; i < 112; ++i) bytes[i] = '\xBB';
  bytes += std::string(100, '\xCC');
  EXPECT_TRUE(Report(WriteFile("noisy.kvz", bytes)));
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_EQ(lines()[4], "Summe: 1 Stunden 0 Minuten");
}

TEST_F(ReportTest, OpenFailureAppendsNothing) {
  const std::string missing = PathOf("missing.kvz");
  const std::string dir = PathOf("folder");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const struct {
    std::string path;
    std::string warning;
  } cases[] = {
      {"", "Fehler beim Öffnen von  [22]\nKein Dateiname angegeben."},
      {missing, "Fehler beim Öffnen von " + missing + " [2]\nDatei nicht gefunden."},
      {dir, "Fehler beim Öffnen von " + dir + " [21]\nIst ein Verzeichnis."},
      {std::string(260, 'x'), "Fehler beim Öffnen von " + std::string(260, 'x') + " [36]\nPfad zu lang."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    testing::RecordingSink sink;
    EXPECT_FALSE(ReportWorkingTimes(sink, c.path));
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(sink.warnings, Lines{c.warning});
  }
}

// Another program writing the log holds it locked: the number alone would
// not tell the user that.
TEST_F(ReportTest, LockedFileSaysAccessIsRefused) {
  std::string path = WriteFile("locked.kvz", testing::LogBytes(1, {}));
  int writer = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(Report(path));
  close(writer);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(warnings(), Lines{"Fehler beim Öffnen von " + path +
                              " [13]\nZugriff verweigert: keine Leseberechtigung, oder ein anderes "
                              "Programm hält die Datei gesperrt."});
}

// Texts of a log never act on the terminal or the window that shows them.
TEST_F(ReportTest, ControlBytesOfTheLogNeverReachTheOutput) {
  TimeLogRecord r = Period(1, 60);
  std::memcpy(r.monthName, "\x1B" "c\x07", 4);
  EXPECT_TRUE(Report(WriteFile("esc.kvz", testing::LogBytes(2, {r}))));
  ASSERT_EQ(lines().size(), 5u);
  EXPECT_EQ(lines()[2], "2024   1.?c?   quendrix   von  8: 5 bis 12:30   =   0: 1: 0");
}

TEST_F(ReportTest, ShortHeaderFailsBeforeAnyLine) {
  for (std::size_t size : {0, 4, 7}) {
    SCOPED_TRACE(size);
    std::string path = WriteFile("tiny.kvz", std::string(size, '\x05'));
    testing::RecordingSink sink;
    EXPECT_FALSE(ReportWorkingTimes(sink, path));
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(sink.warnings, Lines{"Fehler beim Lesen von " + path + " [0]\nDie Datei endet nach " +
                                   std::to_string(size) + " von 8 Bytes des Kopfsatzes."});
  }
}

TEST_F(ReportTest, FailureInTheThirdRecordLeavesFourLines) {
  std::string bytes = testing::LogBytes(5, {Period(1, 60), Period(2, 120), Period(3, 180)});
  bytes.resize(3 * 56 + 20);  // the third record breaks off in its middle
  std::string path = WriteFile("cut.kvz", bytes);
  EXPECT_FALSE(Report(path));
  EXPECT_EQ(lines(), (Lines{
                         "Arbeitszeiten an " + path,
                         "",
                         "2024   1.Mar   quendrix   von  8: 5 bis 12:30   =   0: 1: 0",
                         "2024   2.Mar   quendrix   von  8: 5 bis 12:30   =   0: 2: 0",
                     }));
  EXPECT_EQ(warnings(), Lines{"Fehler beim Lesen von " + path + " [0]\nDie Datei endet nach 2 von 4 Einträgen."});
}

TEST_F(ReportTest, HugeCountStopsAtTheFirstMissingRecord) {
  std::string path = WriteFile("huge.kvz", testing::LogBytes(INT32_MAX, {Period(1, 60)}));
  EXPECT_FALSE(Report(path));
  EXPECT_EQ(lines().size(), 3u);
  EXPECT_EQ(warnings(), Lines{"Fehler beim Lesen von " + path +
                              " [0]\nDie Datei endet nach 1 von 2147483646 Einträgen."});
}

// Keeps only the count of lines and the last one: the report below is too
// long to keep whole.
class LastLineSink : public ReportSink {
 public:
  void AppendLine(const std::string& text) override {
    ++lines;
    last = text;
  }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  std::size_t lines = 0;
  std::string last;
  Lines warnings;
};

// A duration worked out from extreme times is 3661 * (2^32 - 1) seconds;
// 586584 of them (a 33 MB log) add up past the largest 64-bit number. The
// total wraps around instead of overflowing.
TEST_F(ReportTest, TotalPastTheLargest64BitNumberWrapsAround) {
  TimeLogRecord extreme = Period(1, -1);
  testing::SetTimes(extreme, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX);
  constexpr int32_t records = 586584;
  std::string bytes = testing::LogBytes(records + 1, {extreme});
  ASSERT_EQ(bytes.size(), 2u * kTimeLogRecordSize);
  const std::string record = bytes.substr(kTimeLogRecordSize);
  bytes.reserve(static_cast<std::size_t>(records + 1) * kTimeLogRecordSize);
  for (int32_t i = 1; i < records; ++i) bytes += record;
  LastLineSink sink;
  EXPECT_TRUE(ReportWorkingTimes(sink, WriteFile("extreme.kvz", bytes)));
  EXPECT_EQ(sink.lines, static_cast<std::size_t>(records) + 4);
  // (586584 * 15723875266995) mod 2^64 = -9223370424094556536 seconds
  EXPECT_EQ(sink.last, "Summe: -2562047340026265 Stunden -42 Minuten");
  EXPECT_TRUE(sink.warnings.empty());
}

}  // namespace
}  // namespace korvzeit
