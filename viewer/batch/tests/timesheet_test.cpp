// The monthly timesheet on the command line: its CSV byte for byte, its
// text with holidays, absences and the account, and its wrong calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_test_support.h"
#include "command_line.h"
#include "test_support.h"

namespace korvzeit {
namespace {

using testing::Outcome;
using testing::Period;
using testing::RunKorvZeit;

class TimesheetTest : public testing::ScratchDir {
 protected:
  std::string Log(const std::vector<TimeLogRecord>& records) {
    return WriteFile("log.kvz", testing::LogBytes(static_cast<int32_t>(records.size() + 1), records));
  }
};

TEST_F(TimesheetTest, CsvOfALeapFebruaryHasEveryDayWithFirstStartLastEndAndTheNightShift) {
  const std::string log = Log({
      Period(2024, "Feb", 5, 13, 0, 17, 30, 1, -1),  // a day of three periods, logged out of order
      Period(2024, "Feb", 5, 7, 15, 12, 0, 2, -1),
      Period(2024, "Feb", 5, 12, 30, 12, 45, 3, -1),
      Period(2024, "Feb", 29, 22, 0, 6, 0, 1, -1),   // a night shift on the leap day
      Period(2024, "Mrz", 1, 8, 0, 9, 0, 1, -1),     // the next month stays out
  });
  const Outcome o = RunKorvZeit({"--timesheet=2024-02", "--export=csv", "--balance-start=-1:00", log});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const char* const weekdays[] = {"Do", "Fr", "Sa", "So", "Mo", "Di", "Mi"};  // 1 February 2024 was a Thursday
  std::string expected =
      "date,weekday,first_start,last_end,ends_next_day,worked_seconds,target_seconds,balance_seconds,"
      "running_balance_seconds,note\r\n";
  int64_t account = -3600;
  for (int day = 1; day <= 29; ++day) {
    const std::string weekday = weekdays[(day - 1) % 7];
    std::string date = "2024-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    std::string times = ",,";
    int64_t worked = 0;
    if (day == 5) {
      times = "07:15:00,17:30:00,0";
      worked = 4 * 3600 + 45 * 60 + 15 * 60 + 4 * 3600 + 30 * 60;
    } else if (day == 29) {
      times = "22:00:00,06:00:00,1";
      worked = 8 * 3600;
    }
    account += worked;
    const std::string note = weekday == "Sa" || weekday == "So" ? "Wochenende" : "";
    expected += date + "," + weekday + "," + times + "," + std::to_string(worked) + ",0," + std::to_string(worked) +
                "," + std::to_string(account) + "," + note + "\r\n";
  }
  EXPECT_EQ(o.out, expected);
}

TEST_F(TimesheetTest, TextNamesHolidaysAndAHalfDayOffAndCarriesTheAccountInAndOut) {
  const std::string log = Log({Period(2024, "Mai", 2, 8, 0, 18, 0, 1, -1), Period(2024, "Mai", 10, 8, 0, 12, 30, 1, -1)});
  const std::string absences = WriteFile("abwesend.txt", "2024-05-10 Urlaub halb\n2024-05-13..2024-05-14 Krank\n");
  const Outcome o = RunKorvZeit({"--timesheet=2024-05", "--name=Erika Mustermann", "--holidays=DE",
                                 "--absences=" + absences, "--target=8:00", "--balance-start=2:30", log});
  ASSERT_EQ(o.status, 0) << o.err;
  // 23 weekdays less 1 May, Ascension, Whit Monday, two sick days and half a day: 17.5 days owe 8:00.
  const std::vector<std::string> lines = {
      "Arbeitszeitnachweis Mai 2024\nName: Erika Mustermann\n\n"
      "Tag Datum      Beginn Ende         Ist    Soll   Saldo   Konto  Bemerkung\n\n"
      "Mi  2024-05-01                    0:00    0:00    0:00   +2:30  Tag der Arbeit\n"
      "Do  2024-05-02 08:00  18:00      10:00    8:00   +2:00   +4:30\n",
      "Fr  2024-05-10 08:00  12:30       4:30    4:00   +0:30  -27:00  Urlaub (halb)\n"
      "Sa  2024-05-11                    0:00    0:00    0:00  -27:00  Wochenende\n"
      "So  2024-05-12                    0:00    0:00    0:00  -27:00  Wochenende\n"
      "Mo  2024-05-13                    0:00    0:00    0:00  -27:00  Krank\n",
      "Mo  2024-05-20                    0:00    0:00    0:00  -51:00  Pfingstmontag\n",
      "    Summe                        14:30  140:00 -125:30\n\n"
      "Übertrag aus dem Vormonat:   +2:30\n"
      "Übertrag in den Folgemonat:  -123:00\n\n\n\n"
      "______________________________    ______________________________\n"
      "Ort, Datum                        Unterschrift Mitarbeiter/in\n\n\n\n"
      "______________________________    ______________________________\n"
      "Ort, Datum                        Unterschrift Vorgesetzte/r\n"};
  for (const std::string& part : lines) EXPECT_NE(o.out.find(part), std::string::npos) << part << "\nin\n" << o.out;
  EXPECT_TRUE(o.out.ends_with(lines.back()));
}

TEST_F(TimesheetTest, AnOutputThatIsALogIsRefused) {
  const std::string log = Log({Period(2024, "Mai", 2, 8, 0, 18, 0, 1, -1)});
  const std::string before = ReadFile(log);
  const Outcome o = RunKorvZeit({"--timesheet=2024-05", "--pdf=" + log, log});
  EXPECT_EQ(o.status, kUsageStatus);
  EXPECT_EQ(ReadFile(log), before);
}

TEST(TimesheetCommandLine, WrongCallsAreUsageErrors) {
  const std::string name80(80, 'n');
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--timesheet=2024-13", "a.kvz"}, "ungültiger Monat für --timesheet: 2024-13 (JJJJ-MM)"},
      {{"--timesheet=2024-1", "a.kvz"}, "ungültiger Monat für --timesheet: 2024-1 (JJJJ-MM)"},
      {{"--timesheet=2024-02", "--export=json", "a.kvz"}, "--timesheet gibt es als Text, mit --pdf oder mit --export=csv"},
      {{"--timesheet=2024-02", "--report", "a.kvz"}, "--timesheet gibt es als Text, mit --pdf oder mit --export=csv"},
      {{"--timesheet=2024-02", "--summary=day", "a.kvz"}, "--timesheet nimmt weder --summary noch --split, --from oder --to"},
      {{"--timesheet=2024-02", "--from=2024-02-03", "a.kvz"}, "--timesheet nimmt weder --summary noch --split, --from oder --to"},
      {{"--timesheet=2024-02"}, "keine Datei angegeben"},
      {{"--name=A", "--summary=day", "a.kvz"}, "--name gilt nur mit --timesheet"},
      {{"--timesheet=2024-02", "--name=" + name80 + "n", "a.kvz"}, "--name ist länger als 80 Bytes"},
  };
  for (const auto& c : kCases) {
    const Outcome o = RunKorvZeit(c.args);
    EXPECT_EQ(o.status, kUsageStatus) << c.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "KorvZeit: " + c.message + "\n" + UsageHint());
  }
  // Exactly 80 bytes of name are taken (the missing log then fails the run, not the call).
  EXPECT_EQ(RunKorvZeit({"--timesheet=2024-02", "--name=" + name80, "missing.kvz"}).status, 1);
}

}  // namespace
}  // namespace korvzeit
