#include "batch_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_line.h"
#include "korv_version.h"
#include "report_line.h"
#include "batch_test_support.h"
#include "test_support.h"

namespace korvzeit {
namespace {

using testing::Contents;
using testing::Outcome;
using testing::Period;
using testing::Reachable;
using testing::RunKorvZeit;
using testing::Unreachable;

// Every spelling of a month name, an unknown month, a day the month lacks.
std::vector<TimeLogRecord> SpellingsLog() {
  return {
      Period(2024, "Jan", 2, 8, 0, 12, 0, 1, 14400),    Period(2024, "M\xE4r", 4, 8, 5, 12, 30, 2, 15915),
      Period(2024, "Mrz", 5, 9, 0, 10, 0, 3, -1),       Period(2024, "mar", 6, 9, 0, 9, 30, 7, 1800),
      Period(2024, "MAY", 7, 10, 0, 11, 0, 1, 3600),    Period(2024, "Oct", 8, 10, 0, 10, 30, 1, 1800),
      Period(2024, "Dec", 9, 10, 0, 10, 15, 1, 900),    Period(2024, "Xyz", 5, 10, 0, 11, 0, 1, 3600),
      Period(2024, "Feb", 30, 7, 0, 7, 30, 1, 1800),
  };
}

class BatchRunTest : public testing::ScratchDir {
 protected:
  std::string Log(const std::string& name, const std::vector<TimeLogRecord>& records) {
    return WriteFile(name, testing::LogBytes(static_cast<int32_t>(records.size() + 1), records));
  }
  std::string UndatedWarnings(const std::string& path) {
    return "KorvZeit: Warnung: " + path + ", Satz 8: kein gültiges Datum (5. \"Xyz\" 2024)\n"
           "KorvZeit: Warnung: " + path + ", Satz 9: kein gültiges Datum (30. \"Feb\" 2024)\n";
  }
};

TEST_F(BatchRunTest, CsvOfPeriodsReadsEveryMonthSpellingAndLeavesUnknownDatesEmpty) {
  std::vector<TimeLogRecord> records = SpellingsLog();
  // A night shift whose duration the report works out from the times.
  records.push_back(Period(2024, "Okt", 31, 22, 0, 1, 15, 1, -1));
  const std::string a = Log("a.kvz", records);
  const Outcome o = RunKorvZeit({"--export=csv", a});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "file,date,program,start,end,seconds\r\n" +
                       a + ",2024-01-02,quendrix,08:00:00,12:00:00,14400\r\n" +
                       a + ",2024-03-04,drelox,08:05:00,12:30:00,15915\r\n" +
                       a + ",2024-03-05,morvak,09:00:00,10:00:00,3600\r\n" +
                       a + ",2024-03-06,unbekannt,09:00:00,09:30:00,1800\r\n" +
                       a + ",2024-05-07,quendrix,10:00:00,11:00:00,3600\r\n" +
                       a + ",2024-10-08,quendrix,10:00:00,10:30:00,1800\r\n" +
                       a + ",2024-12-09,quendrix,10:00:00,10:15:00,900\r\n" +
                       a + ",,quendrix,10:00:00,11:00:00,3600\r\n" +
                       a + ",,quendrix,07:00:00,07:30:00,1800\r\n" +
                       a + ",2024-10-31,quendrix,22:00:00,01:15:00," +
                       std::to_string(WorkDuration(records.back())) + "\r\n");
  EXPECT_EQ(o.err, UndatedWarnings(a));
}

TEST_F(BatchRunTest, JsonOfPeriodsHasNullForUnknownDatesAndTheTotal) {
  const std::string a = Log("a.kvz", SpellingsLog());
  const Outcome o = RunKorvZeit({"--export=json", a});
  EXPECT_EQ(o.status, 0);
  using nlohmann::json;
  json periods = json::array();
  const char* dates[] = {"2024-01-02", "2024-03-04", "2024-03-05", "2024-03-06", "2024-05-07",
                         "2024-10-08", "2024-12-09", nullptr,      nullptr};
  const char* programs[] = {"quendrix", "drelox", "morvak", "unbekannt", "quendrix",
                            "quendrix", "quendrix", "quendrix", "quendrix"};
  const char* starts[] = {"08:00:00", "08:05:00", "09:00:00", "09:00:00", "10:00:00",
                          "10:00:00", "10:00:00", "10:00:00", "07:00:00"};
  const char* ends[] = {"12:00:00", "12:30:00", "10:00:00", "09:30:00", "11:00:00",
                        "10:30:00", "10:15:00", "11:00:00", "07:30:00"};
  const int seconds[] = {14400, 15915, 3600, 1800, 3600, 1800, 900, 3600, 1800};
  for (int i = 0; i < 9; ++i) {
    periods.push_back({{"file", a},
                       {"date", dates[i] ? json(dates[i]) : json(nullptr)},
                       {"program", programs[i]},
                       {"start", starts[i]},
                       {"end", ends[i]},
                       {"seconds", seconds[i]}});
  }
  const json expected = {{"files", {a}}, {"periods", periods}, {"total_seconds", 47415}};
  EXPECT_EQ(json::parse(o.out), expected);
  EXPECT_EQ(o.out.back(), '\n');
  EXPECT_EQ(o.err, UndatedWarnings(a));
}

TEST_F(BatchRunTest, TextSummaryPerMonthShowsRowsAndTheTotal) {
  const std::string a = Log("a.kvz", SpellingsLog());
  const Outcome o = RunKorvZeit({"--summary=month", a});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Arbeitszeiten je Monat aus " + a + "\n"
                   "Zeitraum: 2024-01-02 bis 2024-12-09\n"
                   "\n"
                   "Monat      Arbeitszeit\n"
                   "\n"
                   "2024-01           4:00\n"
                   "2024-03           5:55\n"
                   "2024-05           1:00\n"
                   "2024-10           0:30\n"
                   "2024-12           0:15\n"
                   "unbekannt         1:30\n"
                   "\n"
                   "Summe            13:10\n");
}

TEST_F(BatchRunTest, TextSummaryWithTargetShowsBalancesPerRowAndInTheTotal) {
  const std::string a = Log("a.kvz", {Period(2024, "M\xE4r", 8, 8, 0, 17, 30, 1, -1),    // Friday
                                      Period(2024, "M\xE4r", 9, 10, 0, 11, 0, 2, -1),    // Saturday
                                      Period(2024, "M\xE4r", 11, 8, 0, 15, 45, 3, -1)});  // Monday
  const Outcome o = RunKorvZeit({"--summary=day", "--target=8:00", "--program=quendrix", "--to=2024-03-11", a});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Arbeitszeiten je Tag aus " + a + "\n"
                   "Zeitraum: 2024-03-08 bis 2024-03-11\n"
                   "Programm: quendrix\n"
                   "Soll je Montag bis Freitag: 8:00\n"
                   "\n"
                   "Tag         Arbeitszeit         Soll        Saldo\n"
                   "\n"
                   "2024-03-08         9:30         8:00        +1:30\n"
                   "2024-03-11         0:00         8:00        -8:00\n"
                   "\n"
                   "Summe              9:30        16:00        -6:30\n");
}

TEST_F(BatchRunTest, TwoFilesAreOneSetAndFiltersTakeTheEdgeDays) {
  const std::string c = Log("c.kvz", {Period(2024, "M\xE4r", 3, 8, 0, 9, 0, 1, -1),
                                      Period(2024, "M\xE4r", 4, 8, 0, 16, 0, 1, -1),
                                      Period(2024, "M\xE4r", 10, 10, 0, 11, 0, 2, -1)});
  const std::string d = Log("d.kvz", {Period(2024, "Mrz", 10, 12, 0, 12, 30, 3, -1),
                                      Period(2024, "Mrz", 11, 8, 0, 9, 0, 1, -1)});
  const std::vector<std::string> range = {"--from=2024-03-04", "--to", "2024-03-10"};
  std::vector<std::string> args = {"--export=csv", "--summary=day", "--target=8:00"};
  args.insert(args.end(), range.begin(), range.end());
  args.insert(args.end(), {c, d});
  const Outcome days = RunKorvZeit(args);
  EXPECT_EQ(days.status, 0);
  EXPECT_EQ(days.out, "day,seconds,target_seconds,balance_seconds\r\n"
                      "2024-03-04,28800,28800,0\r\n"
                      "2024-03-05,0,28800,-28800\r\n"
                      "2024-03-06,0,28800,-28800\r\n"
                      "2024-03-07,0,28800,-28800\r\n"
                      "2024-03-08,0,28800,-28800\r\n"
                      "2024-03-10,5400,0,5400\r\n");
  EXPECT_EQ(days.err, "");

  args = {"--export=csv", "--summary=program"};
  args.insert(args.end(), range.begin(), range.end());
  args.insert(args.end(), {c, d});
  EXPECT_EQ(RunKorvZeit(args).out, "program,seconds\r\ndrelox,3600\r\nmorvak,1800\r\nquendrix,28800\r\n");

  const Outcome periods = RunKorvZeit({"--export=csv", "--program=morvak", "--from=2024-03-10", c, d});
  EXPECT_EQ(periods.out, "file,date,program,start,end,seconds\r\n" + d +
                             ",2024-03-10,morvak,12:00:00,12:30:00,1800\r\n");
}

TEST_F(BatchRunTest, IsoWeeksAcrossTheYearEndInJson) {
  const std::string e = Log("e.kvz", {Period(2020, "Dez", 31, 8, 0, 9, 0, 1, -1),
                                      Period(2021, "Jan", 3, 8, 0, 10, 0, 1, -1),
                                      Period(2021, "Jan", 4, 8, 0, 11, 0, 1, -1)});
  const Outcome o = RunKorvZeit({"--export=json", "--summary=week", "--target=1:00", e});
  EXPECT_EQ(o.status, 0);
  // Thursday 31 December and Friday 1 January owe in 2020-W53, Monday 4
  // January in 2021-W01.
  EXPECT_EQ(o.out, "{\"files\":[\"" + e + "\"],\"by\":\"week\",\"rows\":["
                   "{\"key\":\"2020-W53\",\"seconds\":10800,\"target_seconds\":7200,\"balance_seconds\":3600},"
                   "{\"key\":\"2021-W01\",\"seconds\":10800,\"target_seconds\":3600,\"balance_seconds\":7200}],"
                   "\"total_seconds\":21600,\"target_seconds\":10800,\"balance_seconds\":10800}\n");
}

// The report of one file: the lines read before a failure stay on standard
// output, the failure is told on standard error.
TEST_F(BatchRunTest, ReportOfOneFileKeepsTheLinesBeforeAFailure) {
  TimeLogRecord march = testing::SampleRecord();
  std::memcpy(march.monthName, "M\xE4r", 4);
  const std::string ok = WriteFile("ok.kvz", testing::LogBytes(2, {march}));
  const std::string cut = WriteFile("cut.kvz", testing::LogBytes(3, {testing::SampleRecord()}));
  const std::string missing = PathOf("missing.kvz");
  const struct {
    std::string file;
    int status;
    std::string out, err;
  } cases[] = {
      {ok, 0,
       "Arbeitszeiten an " + ok +
           "\n\n2024   4.Mär   quendrix   von  8: 5 bis 12:30   =   4:25:15\n\nSumme: 4 Stunden 25 Minuten\n",
       ""},
      {cut, 1, "Arbeitszeiten an " + cut + "\n\n2024   4.Mar   quendrix   von  8: 5 bis 12:30   =   4:25:15\n",
       "KorvZeit: Fehler beim Lesen von " + cut + " [0]\nKorvZeit: Die Datei endet nach 1 von 2 Einträgen.\n"},
      {missing, 1, "", "KorvZeit: Fehler beim Öffnen von " + missing + " [2]\nKorvZeit: Datei nicht gefunden.\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunKorvZeit({"--report", c.file});
    EXPECT_EQ(o.status, c.status) << c.file;
    EXPECT_EQ(o.out, c.out) << c.file;
    EXPECT_EQ(o.err, c.err) << c.file;
  }
}

TEST_F(BatchRunTest, AReportThatCannotBeWrittenIsAFailure) {
  const std::string path = Log("empty.kvz", {});
  std::FILE* out = std::fopen("/dev/full", "w");
  if (out == nullptr) GTEST_SKIP() << "no /dev/full";
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(RunWithoutWindow({"--report", path}, out, err, Unreachable), 1);
  std::fclose(out);
  EXPECT_EQ(Contents(err), "KorvZeit: Fehler beim Schreiben der Ausgabe [28]\nKorvZeit: Datenträger voll.\n");
}

// (An export into a file takes back what it wrote: see
// AnOutputFileIsLeftAsItWasWhenALogCannotBeReadWhole.)
TEST_F(BatchRunTest, AFileThatFailsIsToldAfterTheOthersAreDone) {
  const std::string a = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string missing = PathOf("missing.kvz");
  const std::string missingMessage =
      "KorvZeit: Fehler beim Öffnen von " + missing + " [2]\nKorvZeit: Datei nicht gefunden.\n";
  const Outcome o = RunKorvZeit({"--export=csv", missing, a});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, missingMessage);

  const Outcome report = RunKorvZeit({"--report", "--program=quendrix", a, missing});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.out, "Arbeitszeiten an " + a +
                            "\n\n2024   2.Jan   quendrix   von  8: 0 bis  9: 0   =   1: 0: 0\n\n"
                            "Summe: 1 Stunden 0 Minuten\n\n");
  EXPECT_EQ(report.err, missingMessage);
}

TEST_F(BatchRunTest, DateFiltersLeaveRecordsWithoutADateOutAndNameThem) {
  const std::string a = Log("a.kvz", SpellingsLog());
  const Outcome o = RunKorvZeit({"--report", "--from=2024-10-08", a});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Arbeitszeiten an " + a + "\n\n"
                   "2024   8.Oct   quendrix   von 10: 0 bis 10:30   =   0:30: 0\n"
                   "2024   9.Dec   quendrix   von 10: 0 bis 10:15   =   0:15: 0\n"
                   "\nSumme: 0 Stunden 45 Minuten\n");
  EXPECT_EQ(o.err, UndatedWarnings(a));
  // Without a date filter the report names nothing and keeps every record.
  EXPECT_EQ(RunKorvZeit({"--report", "--program=quendrix", a}).err, "");
}

TEST_F(BatchRunTest, CsvQuotesFileNamesThatNeedIt) {
  const std::string odd = Log("we\"ird,name.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 2, -1)});
  const std::string quoted = "\"" + PathOf("we\"\"ird,name.kvz") + "\"";
  EXPECT_EQ(RunKorvZeit({"--export=csv", odd}).out,
            "file,date,program,start,end,seconds\r\n" + quoted + ",2024-01-02,drelox,08:00:00,09:00:00,3600\r\n");
}

// Runs with out as standard output.
Outcome RunKorvZeitInto(const std::vector<std::string>& args, std::FILE* out) {
  std::FILE* err = std::tmpfile();
  const int status = RunWithoutWindow(args, out, err, Unreachable);
  std::fflush(out);
  return {status, "", Contents(err)};
}

// An output that would overwrite a log is refused before anything is
// written: the PDF by its name, through a link, or standard output opened
// on the log; and a PDF's name that holds a file that is no PDF ("--pdf
// a.kvz b.kvz" takes a.kvz as the PDF).
TEST_F(BatchRunTest, AnOutputThatIsALogIsRefusedBeforeAnythingIsWritten) {
  const std::string a = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string b = Log("b.kvz", {Period(2024, "Jan", 3, 8, 0, 9, 0, 1, -1)});
  const std::string bytes = ReadFile(a);
  const std::string link = PathOf("link.pdf");
  ASSERT_EQ(symlink(a.c_str(), link.c_str()), 0);
  const std::string notLog = "KorvZeit: Die Ausgabe " + a + " ist keine PDF-Datei; sie wird nicht überschrieben.\n"
                             "KorvZeit: Die PDF-Datei wird mit --pdf=DATEI.pdf angegeben.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--pdf=" + a, a}, "KorvZeit: Die Ausgabe " + a + " ist das Protokoll " + a + "; es wird nicht überschrieben.\n"},
      {{"--pdf", a, b, a}, "KorvZeit: Die Ausgabe " + a + " ist das Protokoll " + a + "; es wird nicht überschrieben.\n"},
      {{"--pdf=" + link, "--summary=day", b, a},
       "KorvZeit: Die Ausgabe " + link + " ist das Protokoll " + a + "; es wird nicht überschrieben.\n"},
      {{"--pdf", a, b}, notLog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const Outcome o = RunKorvZeit(c.args);
    EXPECT_EQ(o.status, kUsageStatus);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(ReadFile(a), bytes);
  }
  for (const char* mode : {"--export=csv", "--summary=week", "--report"}) {
    SCOPED_TRACE(mode);
    std::FILE* out = std::fopen(a.c_str(), "ab");
    ASSERT_NE(out, nullptr);
    const Outcome o = RunKorvZeitInto({mode, b, a}, out);
    std::fclose(out);
    EXPECT_EQ(o.status, kUsageStatus);
    EXPECT_EQ(o.err, "KorvZeit: Die Ausgabe (Standardausgabe) ist das Protokoll " + a +
                         "; es wird nicht überschrieben.\n");
    EXPECT_EQ(ReadFile(a), bytes);
  }
}

// A run whose logs could not be read whole (missing, a folder, cut short)
// leaves an existing PDF, export or summary file as it was, with status 1.
TEST_F(BatchRunTest, AnOutputFileIsLeftAsItWasWhenALogCannotBeReadWhole) {
  const std::string a = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string cut = WriteFile("cut.kvz", testing::LogBytes(3, {testing::SampleRecord()}));
  const std::string folder = PathOf("folder.kvz");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string old = "%PDF-1.5 the old, good output\n";
  const std::string pdf = WriteFile("old.pdf", old);
  for (const std::string& bad : {PathOf("missing.kvz"), folder, cut}) {
    SCOPED_TRACE(bad);
    const Outcome o = RunKorvZeit({"--pdf=" + pdf, a, bad});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("KorvZeit: Die PDF-Datei " + pdf + " wurde nicht geschrieben.\n"), std::string::npos)
        << o.err;
    EXPECT_EQ(ReadFile(pdf), old);
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
             {"--export=csv"}, {"--export=json", "--summary=day"}, {"--summary=month"}}) {
      const std::string target = WriteFile("old.txt", "the old, good output\n");
      std::FILE* out = std::fopen(target.c_str(), "ab");
      ASSERT_NE(out, nullptr);
      std::vector<std::string> args = mode;
      args.insert(args.end(), {a, bad});
      EXPECT_EQ(RunKorvZeitInto(args, out).status, 1) << mode[0];
      std::fclose(out);
      EXPECT_EQ(ReadFile(target), "the old, good output\n") << mode[0];
    }
  }
}

// A header that counts no records (0 or fewer, a file of zeros among them)
// reads as an empty log; the user is told why nothing was read, and the run
// fails.
TEST_F(BatchRunTest, AHeaderCountingNoRecordsIsNamedAndFailsTheRun) {
  const std::vector<TimeLogRecord> three(3, testing::SampleRecord());
  const struct {
    std::string name;
    std::string bytes;
    int32_t count;
    int following;
  } cases[] = {
      {"zero.kvz", testing::LogBytes(0, three), 0, 3},
      {"negative.kvz", testing::LogBytes(-7, three), -7, 3},
      {"zeros.kvz", std::string(5 * 56, '\0'), 0, 4},
      {"header-only.kvz", std::string(56, '\0'), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(c.name, c.bytes);
    const std::string warning = "KorvZeit: Warnung: " + path + ": kein Eintrag gelesen\nKorvZeit: Der Kopfsatz zählt " +
                                std::to_string(c.count) +
                                " Sätze (gültig ist 1 oder mehr, er zählt sich selbst mit); die Datei enthält " +
                                std::to_string(c.following) + " Einträge.\n";
    const Outcome report = RunKorvZeit({"--report", path});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "Arbeitszeiten an " + path + "\n\n\nSumme: 0 Stunden 0 Minuten\n");
    EXPECT_EQ(report.err, warning);
    EXPECT_EQ(RunKorvZeit({"--export=csv", path}).status, 1);
    const Outcome pdf = RunKorvZeit({"--pdf=" + PathOf("x.pdf"), path});
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err, warning);
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.pdf")));
  }
  // A header of 1 counts itself alone: an empty log, said by nothing.
  const Outcome empty = RunKorvZeit({"--report", Log("empty.kvz", {})});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.err, "");
}

// A record with times that are no times of a day keeps its line and its
// duration, and is named on standard error.
TEST_F(BatchRunTest, TimesOutOfRangeAreNamedAndKept) {
  TimeLogRecord wild = Period(2024, "Jan", 2, 0, 0, 0, 0, 1, -1);
  testing::SetTimes(wild, -3, 0, 0, 99, 0, 0);
  TimeLogRecord lastSecond = Period(2024, "Jan", 3, 0, 0, 0, 0, 1, -1);
  testing::SetTimes(lastSecond, 0, 0, 0, 24, 0, 0);
  TimeLogRecord minute60 = Period(2024, "Jan", 4, 8, 60, 9, 0, 1, -1);
  const std::string a = Log("a.kvz", {wild, lastSecond, minute60});
  const std::string warnings =
      "KorvZeit: Warnung: " + a + ", Satz 1: Beginn oder Ende ist keine Uhrzeit (von -3:00:00 bis 99:00:00); "
      "die Dauer zählt, wie sie im Protokoll steht\n"
      "KorvZeit: Warnung: " + a + ", Satz 3: Beginn oder Ende ist keine Uhrzeit (von 8:60:00 bis 9:00:00); "
      "die Dauer zählt, wie sie im Protokoll steht\n";
  const Outcome report = RunKorvZeit({"--report", a});
  EXPECT_EQ(report.status, 0);
  EXPECT_NE(report.out.find("2024   2.Jan   quendrix   von -3: 0 bis 99: 0   =  102: 0: 0\n"), std::string::npos)
      << report.out;
  EXPECT_EQ(report.err, warnings);
  const Outcome csv = RunKorvZeit({"--export=csv", a});
  EXPECT_EQ(csv.status, 0);
  EXPECT_NE(csv.out.find(",2024-01-02,quendrix,-3:00:00,99:00:00,367200\r\n"), std::string::npos) << csv.out;
  EXPECT_EQ(csv.err, warnings);
}

// A log named twice, by the same name or through a link, counts once.
TEST_F(BatchRunTest, TheSameLogTwiceCountsOnce) {
  const std::string a = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string link = PathOf("link.kvz");
  ASSERT_EQ(symlink(a.c_str(), link.c_str()), 0);
  const Outcome o = RunKorvZeit({"--summary=program", a, a, link});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "KorvZeit: Warnung: " + a + " ist dieselbe Datei wie " + a + " und zählt nur einmal\n"
                   "KorvZeit: Warnung: " + link + " ist dieselbe Datei wie " + a + " und zählt nur einmal\n");
  EXPECT_EQ(o.out, RunKorvZeit({"--summary=program", a}).out);
}

// Bytes of a log or an argument reach standard error only made safe.
TEST_F(BatchRunTest, ControlBytesInMessagesAreShownSafe) {
  const std::string a = Log("a.kvz", {Period(2024, "\x1b" "c\x07", 2, 8, 0, 9, 0, 1, -1)});
  const Outcome o = RunKorvZeit({"--report", "--from=2024-01-01", a});
  EXPECT_EQ(o.err, "KorvZeit: Warnung: " + a + ", Satz 1: kein gültiges Datum (2. \"\\x1bc\\x07\" 2024)\n");
  const std::string odd = PathOf("esc\x1b[2J.kvz");
  EXPECT_EQ(RunKorvZeit({"--report", odd}).err, "KorvZeit: Fehler beim Öffnen von " + PathOf("esc\\x1b[2J.kvz") +
                                                    " [2]\nKorvZeit: Datei nicht gefunden.\n");
}

// On a terminal the report's heading shows a file name's control bytes
// safe; into a file it keeps them, as the name is.
TEST_F(BatchRunTest, AReportOnATerminalShowsAFileNameSafe) {
  const std::string odd = Log("esc\x1b]0;x\x07.kvz", {});
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::FILE* terminal = std::fopen(ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(RunWithoutWindow({"--report", odd}, terminal, err, Unreachable), 0);
  std::fclose(terminal);
  std::string shown(4096, '\0');
  shown.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(master, shown.data(), shown.size()))));
  close(master);
  // The terminal's line discipline ends each line with CR LF.
  EXPECT_EQ(shown.substr(0, shown.find('\r')), "Arbeitszeiten an " + PathOf("esc\\x1b]0;x\\x07.kvz"));
  EXPECT_EQ(Contents(err), "");
  EXPECT_EQ(RunKorvZeit({"--report", odd}).out.substr(0, 17 + odd.size()), "Arbeitszeiten an " + odd);
}

// A file name that is not UTF-8 gets U+FFFD in the CSV as in the JSON.
TEST_F(BatchRunTest, AFileNameThatIsNotUtf8IsTheSameInCsvAndJson) {
  const std::string odd = Log("n\xFF\xFEme.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string shown = PathOf("n\xEF\xBF\xBD\xEF\xBF\xBDme.kvz");
  EXPECT_EQ(RunKorvZeit({"--export=csv", odd}).out,
            "file,date,program,start,end,seconds\r\n" + shown + ",2024-01-02,quendrix,08:00:00,09:00:00,3600\r\n");
  const nlohmann::json json = nlohmann::json::parse(RunKorvZeit({"--export=json", odd}).out);
  EXPECT_EQ(json["files"][0], shown);
}

// The day N days after 2024-01-01 (a Monday), counted by the standard
// library.
std::string DayAfterNewYear2024(int days) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1} +
                                         std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// 20,000 weeks from a Monday hold 100,000 Mondays to Fridays: a summary of
// exactly as many rows is made, one more is refused at once, in every mode
// that makes one.
TEST_F(BatchRunTest, ASummaryOfMoreThan100000RowsIsRefused) {
  const std::string empty = Log("empty.kvz", {});
  const std::string lastFriday = DayAfterNewYear2024(20000 * 7 - 3);
  const std::string nextMonday = DayAfterNewYear2024(20000 * 7);
  const std::vector<std::string> edge = {"--summary=day", "--target=1:00", "--from=2024-01-01", "--to=" + lastFriday};
  std::vector<std::string> args = edge;
  args.insert(args.begin(), "--export=csv");
  args.push_back(empty);
  const Outcome made = RunKorvZeit(args);
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(std::count(made.out.begin(), made.out.end(), '\n'), 100001);  // with the header line

  const std::string refusal =
      "KorvZeit: Die Übersicht hätte mehr als 100000 Zeilen.\n"
      "KorvZeit: Bitte gröber zusammenfassen (--summary=week oder month) oder den Zeitraum mit --from und --to "
      "eingrenzen.\n";
  for (const char* mode : {"--export=csv", "--export=json", "--pdf=x.pdf"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> more = {mode, "--summary=day", "--target=1:00", "--from=2024-01-01",
                                     "--to=" + nextMonday, empty};
    const Outcome o = RunKorvZeit(more);
    EXPECT_EQ(o.status, kUsageStatus);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, refusal);
  }
  const Outcome text = RunKorvZeit({"--summary=day", "--target=1:00", "--from=2024-01-01", "--to=" + nextMonday, empty});
  EXPECT_EQ(text.status, kUsageStatus);
  EXPECT_EQ(text.err, refusal);
  // Every day of ten thousand years: refused, not built.
  const Outcome far = RunKorvZeit({"--summary=day", "--from=0001-01-01", "--to=9999-12-31", "--target=8:00", empty});
  EXPECT_EQ(far.status, kUsageStatus);
  EXPECT_EQ(far.err, refusal);
}

TEST(CommandLineErrors, GoToStandardErrorWithStatusTwoAndTouchNothing) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus", "a.kvz"}, "unbekannte Option: --bogus"},
      {{"--report=x", "a.kvz"}, "Option --report nimmt keinen Wert"},
      {{"--report", "--from"}, "Option --from braucht einen Wert"},
      {{"--report", "--from=2024-02-30", "a.kvz"}, "ungültiges Datum für --from: 2024-02-30 (JJJJ-MM-TT)"},
      {{"--report", "--to=24-03-01", "a.kvz"}, "ungültiges Datum für --to: 24-03-01 (JJJJ-MM-TT)"},
      {{"--summary=day", "--from=2024-03-10", "--to=2024-03-09", "a.kvz"}, "--to liegt vor --from"},
      {{"--report", "--program=excel", "a.kvz"},
       "unbekanntes Programm: excel (quendrix, drelox, morvak oder unbekannt)"},
      {{"--summary=week", "--target=8", "a.kvz"}, "--target braucht Stunden und Minuten (H:MM), nicht 8"},
      {{"--summary=week", "--target=8:60", "a.kvz"}, "--target braucht Stunden und Minuten (H:MM), nicht 8:60"},
      {{"--summary=week", "--target=24:01", "a.kvz"},
       "--target braucht Stunden und Minuten (H:MM), nicht 24:01"},
      {{"--summary=year", "a.kvz"}, "unbekannte Art für --summary: year (day, week, month oder program)"},
      {{"--export=xml", "a.kvz"}, "unbekanntes Format für --export: xml (csv oder json)"},
      {{"--report", "--export=csv", "a.kvz"}, "--report und --export gehen nicht zusammen"},
      {{"--export=csv", "--export=json", "a.kvz"}, "--export=csv und --export=json widersprechen sich"},
      {{"--summary=day", "--summary", "week", "a.kvz"}, "--summary=day und --summary=week widersprechen sich"},
      {{"--report", "--from=2024-01-01", "--from=2024-01-02", "a.kvz"},
       "--from=2024-01-01 und --from=2024-01-02 widersprechen sich"},
      {{"--pdf=a.pdf", "--pdf", "b.pdf", "a.kvz"}, "--pdf=a.pdf und --pdf=b.pdf widersprechen sich"},
      {{"--export=\x1b]0;x\x07", "a.kvz"}, "unbekanntes Format für --export: \\x1b]0;x\\x07 (csv oder json)"},
      {{"--report", "--summary=day", "a.kvz"}, "--report und --summary gehen nicht zusammen"},
      {{"--export=csv", "--target=8:00", "a.kvz"}, "--target gilt nur mit --summary=day, week oder month"},
      {{"--summary=program", "--target=8:00", "a.kvz"}, "--target gilt nur mit --summary=day, week oder month"},
      {{"--pdf=", "a.kvz"}, "--pdf braucht den Namen der PDF-Datei"},
      {{"--report"}, "keine Datei angegeben"},
      {{"a.kvz", "b.kvz"}, "das Fenster zeigt nur eine Datei"},
      {{"--program=quendrix", "a.kvz"},
       "--from, --to, --program und --target gelten nur mit --report, --summary, --export, --pdf oder --print"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunKorvZeit(c.args);
    EXPECT_EQ(o.status, kUsageStatus) << c.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "KorvZeit: " + c.message + "\n" + UsageHint());
  }
}

TEST(CommandLineModes, HelpAndVersionNeedNothingElse) {
  const Outcome help = RunKorvZeit({"--bogus", "--help", "x.kvz"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, HelpText());
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--summary", "--export", "--pdf", "--print-to", "--from", "--to", "--program",
                             "--target", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Outcome version = RunKorvZeit({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "KorvZeit " KORV_VERSION "\n" KORV_COPYRIGHT "\n");
}

TEST(CommandLineModes, TheWindowAndPrintingWithADisplayAreLeftToTheDesktopProgram) {
  EXPECT_EQ(RunKorvZeit({}).status, -1);
  EXPECT_EQ(RunKorvZeit({"a.kvz"}).status, -1);
  EXPECT_EQ(RunKorvZeit({"--", "--report"}).status, -1);
  EXPECT_EQ(RunKorvZeit({"--print", "a.kvz"}, Reachable).status, -1);
  EXPECT_EQ(RunKorvZeit({"--print-to", "Büro", "a.kvz"}, Reachable).status, -1);
}

}  // namespace
}  // namespace korvzeit
