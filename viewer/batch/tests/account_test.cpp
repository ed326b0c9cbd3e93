// The working-time account on the command line: holidays, absences,
// targets per weekday and the running balance, checked against a
// computation of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch_test_support.h"
#include "test_support.h"

namespace korvzeit {
namespace {

using testing::Outcome;
using testing::Period;
using testing::RunKorvZeit;

class AccountTest : public testing::ScratchDir {
 protected:
  std::string Log(const std::string& name, const std::vector<TimeLogRecord>& records) {
    return WriteFile(name, testing::LogBytes(static_cast<int32_t>(records.size() + 1), records));
  }
};

TEST(HolidayListMode, OneLinePerHolidayWithTheEdgeDaysIncluded) {
  const Outcome o = RunKorvZeit({"--list-holidays=BE", "--from=2019-03-08", "--to=2020-05-08"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "2019-03-08\tInternationaler Frauentag\n2019-04-19\tKarfreitag\n2019-04-22\tOstermontag\n"
            "2019-05-01\tTag der Arbeit\n2019-05-30\tChristi Himmelfahrt\n2019-06-10\tPfingstmontag\n"
            "2019-10-03\tTag der Deutschen Einheit\n2019-12-25\t1. Weihnachtstag\n2019-12-26\t2. Weihnachtstag\n"
            "2020-01-01\tNeujahr\n2020-03-08\tInternationaler Frauentag\n2020-04-10\tKarfreitag\n"
            "2020-04-13\tOstermontag\n2020-05-01\tTag der Arbeit\n2020-05-08\tTag der Befreiung\n");
  EXPECT_EQ(o.err, "");
  // One day past either edge leaves the edge holiday out; --to alone lists from its year's start.
  EXPECT_EQ(RunKorvZeit({"--list-holidays=BE", "--from=2019-03-09", "--to=2019-04-19"}).out, "2019-04-19\tKarfreitag\n");
  EXPECT_EQ(RunKorvZeit({"--list-holidays=BE", "--from=2019-03-09", "--to=2019-04-18"}).out, "");
  EXPECT_EQ(RunKorvZeit({"--list-holidays", "sn", "--to=2023-01-01"}).out, "2023-01-01\tNeujahr\n");
  EXPECT_EQ(RunKorvZeit({"--list-holidays=SN", "--from=2100-12-26"}).out, "2100-12-26\t2. Weihnachtstag\n");
}

TEST(HolidayListMode, WrongCallsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--list-holidays=XY"},
       "unbekanntes Land für --list-holidays: XY (BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH "
       "oder DE)"},
      {{"--list-holidays=BY", "--from=1994-12-31"}, "Feiertage sind nur für die Jahre 1995 bis 2100 bekannt"},
      {{"--list-holidays=BY", "--to=2101-01-01"}, "Feiertage sind nur für die Jahre 1995 bis 2100 bekannt"},
      {{"--list-holidays=BY", "a.kvz"}, "--list-holidays liest keine Datei"},
      {{"--list-holidays=BY", "--target=8:00"}, "--list-holidays nimmt nur --from und --to"},
      {{"--list-holidays=BY", "--from=2024-02-02", "--to=2024-02-01"}, "--to liegt vor --from"},
      {{"--list-holidays=BY", "--report"}, "--list-holidays und --report gehen nicht zusammen"},
      {{"--holidays=BY", "a.kvz"}, "--holidays und --absences gelten nur mit --summary=day, week, month oder file"},
      {{"--summary=program", "--absences=x", "a.kvz"},
       "--holidays und --absences gelten nur mit --summary=day, week, month oder file"},
      {{"--summary=day", "--balance-start=1:00", "a.kvz"}, "--balance-start gilt nur mit --target"},
      {{"--summary=day", "--target=8:00", "--balance-start=1:60", "a.kvz"},
       "--balance-start braucht Stunden und Minuten ([-]H:MM), nicht 1:60"},
      {{"--summary=day", "--target=8:00", "--balance-start=100000:00", "a.kvz"},
       "--balance-start braucht Stunden und Minuten ([-]H:MM), nicht 100000:00"},
      {{"--summary=day", "--target=8:00", "--balance-start=--1:00", "a.kvz"},
       "--balance-start braucht Stunden und Minuten ([-]H:MM), nicht --1:00"},
      {{"--summary=day", "--split=programs", "a.kvz"}, "unbekannte Aufteilung für --split: programs (program)"},
      {{"--summary=day", "--target=Mo-Do=8:00,Do=1:00", "a.kvz"},
       "--target braucht Sollzeiten je Wochentag (etwa Mo-Do=8:00,Fr=6:00), nicht Mo-Do=8:00,Do=1:00"},
  };
  for (const auto& c : kCases) {
    const Outcome o = RunKorvZeit(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_EQ(o.out, "") << c.message;
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "KorvZeit: " + c.message);
  }
}

TEST_F(AccountTest, DayRowsNameHolidaysAndAbsencesAndCarryTheAccount) {
  const std::string log = Log("a.kvz", {Period(2024, "M\xE4r", 28, 8, 0, 12, 0, 1, -1),   // Thursday
                                        Period(2024, "M\xE4r", 30, 10, 0, 11, 0, 2, -1),  // Saturday
                                        Period(2024, "Apr", 2, 8, 0, 17, 0, 3, -1)});     // Tuesday
  const std::string absences =
      WriteFile("abw.txt", "# Ostern\n2024-03-25..2024-03-27 Urlaub\n2024-03-28 Gleittag halb\n");
  const Outcome o = RunKorvZeit({"--summary=day", "--target=Mo-Do=8:00,Fr=6:00", "--holidays=BY",
                                 "--absences=" + absences, "--balance-start=-1:30", "--from=2024-03-25",
                                 "--to=2024-04-02", log});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, "Arbeitszeiten je Tag aus " + log + "\n"
                   "Zeitraum: 2024-03-25 bis 2024-04-02\n"
                   "Soll je Wochentag: Mo-Do 8:00, Fr 6:00\n"
                   "Feiertage: Bayern (BY)\n"
                   "Abwesenheiten: " + absences + "\n"
                   "Konto zu Beginn: -1:30\n"
                   "\n"
                   "Tag         Arbeitszeit         Soll        Saldo        Konto  Bemerkung\n"
                   "\n"
                   "2024-03-25         0:00         0:00         0:00        -1:30  Urlaub\n"
                   "2024-03-26         0:00         0:00         0:00        -1:30  Urlaub\n"
                   "2024-03-27         0:00         0:00         0:00        -1:30  Urlaub\n"
                   "2024-03-28         4:00         4:00         0:00        -1:30  Gleittag (halb)\n"
                   "2024-03-29         0:00         0:00         0:00        -1:30  Karfreitag\n"
                   "2024-03-30         1:00         0:00        +1:00        -0:30\n"
                   "2024-04-01         0:00         0:00         0:00        -0:30  Ostermontag\n"
                   "2024-04-02         9:00         8:00        +1:00        +0:30\n"
                   "\n"
                   "Summe             14:00        12:00        +2:00        +0:30\n");
  const Outcome csv = RunKorvZeit({"--export=csv", "--summary=week", "--target=Mo-Do=8:00,Fr=6:00",
                                   "--holidays=BY", "--absences=" + absences, "--from=2024-03-25",
                                   "--to=2024-04-02", log});
  EXPECT_EQ(csv.out, "week,seconds,target_seconds,balance_seconds,running_balance_seconds\r\n"
                     "2024-W13,18000,14400,3600,3600\r\n"
                     "2024-W14,32400,28800,3600,7200\r\n");
}

TEST_F(AccountTest, TheStartBalanceTakesUpTo99999HoursEitherWay) {
  const std::string log = Log("a.kvz", {Period(2024, "Jan", 6, 8, 0, 9, 0, 1, -1)});  // a Saturday
  for (const auto& [text, shown] : {std::pair{"99999:59", "+99999:59"}, std::pair{"-99999:59", "-99999:59"},
                                    std::pair{"-0:00", "0:00"}, std::pair{"0:01", "+0:01"}}) {
    const Outcome o = RunKorvZeit({"--summary=month", "--target=8:00", std::string("--balance-start=") + text, log});
    EXPECT_EQ(o.status, 0) << text;
    EXPECT_NE(o.out.find(std::string("Konto zu Beginn: ") + shown + "\n"), std::string::npos) << text;
  }
}

TEST_F(AccountTest, DaysOutsideTheKnownHolidayYearsAreToldOf) {
  const std::string log = Log("a.kvz", {Period(1995, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string warning = "KorvZeit: Warnung: Feiertage sind nur für die Jahre 1995 bis 2100 bekannt; die Tage davor "
                              "und danach zählen ohne Feiertage\n";
  EXPECT_EQ(RunKorvZeit({"--summary=day", "--holidays=BY", log}).err, "");
  EXPECT_EQ(RunKorvZeit({"--summary=day", "--holidays=BY", "--from=1994-12-31", log}).err, warning);
  EXPECT_EQ(RunKorvZeit({"--summary=day", "--holidays=BY", "--to=2101-01-01", log}).err, warning);
  EXPECT_EQ(RunKorvZeit({"--summary=day", "--holidays=BY", "--to=2100-12-31", log}).err, "");
}

TEST_F(AccountTest, AMalformedAbsencesFileEndsTheRunNamingFileAndLine) {
  const std::string log = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  const std::string bad = WriteFile("abw.txt", "2024-01-02 Urlaub\n2024-01-03\n");
  for (const char* mode : {"--summary=day", "--export=json", "--pdf=out.pdf"}) {
    const Outcome o = RunKorvZeit({mode, "--summary=day", "--absences=" + bad, log});
    EXPECT_EQ(o.status, 1) << mode;
    EXPECT_EQ(o.out, "") << mode;
    EXPECT_EQ(o.err, "KorvZeit: Abwesenheiten " + bad + ", Zeile 2: erwartet JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]\n");
  }
  const Outcome missing = RunKorvZeit({"--summary=day", "--absences=" + PathOf("none.txt"), log});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "KorvZeit: Abwesenheiten " + PathOf("none.txt") + ": No such file or directory\n");
  const Outcome folder = RunKorvZeit({"--summary=day", "--absences=" + PathOf(""), log});
  EXPECT_EQ(folder.status, 1);
}

TEST_F(AccountTest, AnAbsencesFileIsBoundedAtOneMebibyte) {
  const std::string log = Log("a.kvz", {Period(2024, "Jan", 2, 8, 0, 9, 0, 1, -1)});
  std::string bytes = "2024-01-02 Urlaub\n";
  bytes.resize(1 << 20, '\n');
  const std::string atLimit = WriteFile("at.txt", bytes);
  EXPECT_EQ(RunKorvZeit({"--summary=day", "--absences=" + atLimit, log}).status, 0);
  const std::string pastLimit = WriteFile("past.txt", bytes + "\n");
  const Outcome o = RunKorvZeit({"--summary=day", "--absences=" + pastLimit, log});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "KorvZeit: Abwesenheiten " + pastLimit + ": größer als 1048576 Bytes\n");
}

TEST_F(AccountTest, SplitByProgramShowsAColumnPerProgramAndALongCsv) {
  const std::string log = Log("a.kvz", {Period(2024, "M\xE4r", 4, 8, 0, 10, 0, 1, -1),    // quendrix
                                        Period(2024, "M\xE4r", 4, 10, 0, 10, 30, 2, -1),  // drelox
                                        Period(2024, "M\xE4r", 5, 8, 0, 9, 15, 2, -1),
                                        Period(2024, "Xyz", 5, 8, 0, 9, 0, 9, -1)});       // no date
  const Outcome text = RunKorvZeit({"--summary=day", "--split=program", log});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "Arbeitszeiten je Tag aus " + log + "\n"
                      "Zeitraum: 2024-03-04 bis 2024-03-05\n"
                      "\n"
                      "Tag              drelox     quendrix    unbekannt  Arbeitszeit\n"
                      "\n"
                      "2024-03-04         0:30         2:00         0:00         2:30\n"
                      "2024-03-05         1:15         0:00         0:00         1:15\n"
                      "unbekannt          0:00         0:00         1:00         1:00\n"
                      "\n"
                      "Summe              1:45         2:00         1:00         4:45\n");
  const Outcome csv = RunKorvZeit({"--export=csv", "--summary=day", "--split=program", log});
  EXPECT_EQ(csv.out, "day,program,seconds\r\n"
                     "2024-03-04,drelox,1800\r\n2024-03-04,quendrix,7200\r\n"
                     "2024-03-05,drelox,4500\r\nunbekannt,unbekannt,3600\r\n");
  const nlohmann::json json =
      nlohmann::json::parse(RunKorvZeit({"--export=json", "--summary=day", "--split=program", log}).out);
  EXPECT_EQ(json["rows"][0]["programs"], nlohmann::json({{"drelox", 1800}, {"quendrix", 7200}}));
  EXPECT_EQ(json["rows"][2]["programs"], nlohmann::json({{"unbekannt", 3600}}));
  EXPECT_EQ(RunKorvZeit({"--summary=program", "--split=program", log}).err.substr(0, 61),
            "KorvZeit: --split gilt nur mit --summary=day, week oder month");
}

TEST_F(AccountTest, RowsPerFileAreAccountsPerPerson) {
  const std::string anna = Log("anna.kvz", {Period(2024, "Mai", 2, 8, 0, 17, 0, 1, -1),    // Thursday
                                            Period(2024, "Mai", 3, 8, 0, 14, 0, 2, -1)});  // Friday
  const std::string bert = Log("bert.kvz", {Period(2024, "Mai", 3, 9, 0, 12, 0, 3, -1)});
  const std::string none = Log("cleo.kvz", {});
  // 1 May is a holiday: Thursday and Friday owe 8:00 and 6:00.
  const Outcome o = RunKorvZeit({"--summary=file", "--target=Mo-Do=8:00,Fr=6:00", "--holidays=DE",
                                 "--balance-start=2:00", "--from=2024-05-01", "--to=2024-05-05", anna, bert, none});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Arbeitszeiten je Datei aus " + anna + ", " + bert + ", " + none + "\n"
                   "Zeitraum: 2024-05-01 bis 2024-05-05\n"
                   "Soll je Wochentag: Mo-Do 8:00, Fr 6:00\n"
                   "Feiertage: Deutschland (DE)\n"
                   "Konto zu Beginn: +2:00\n"
                   "\n"
                   "Datei      Arbeitszeit         Soll        Saldo        Konto\n"
                   "\n"
                   "anna             15:00        14:00        +1:00        +3:00\n"
                   "bert              3:00        14:00       -11:00        -9:00\n"
                   "cleo              0:00        14:00       -14:00       -12:00\n"
                   "\n"
                   "Summe            18:00        42:00       -24:00       -18:00\n");
  const Outcome csv = RunKorvZeit({"--export=csv", "--summary=file", anna, bert});
  EXPECT_EQ(csv.out, "file,seconds\r\nanna,54000\r\nbert,10800\r\n");
}

// ---- The law: the summaries equal a computation of the test's own ----

using namespace std::chrono;


// North Rhine-Westphalia's holidays 2023 to 2025, from its Feiertagsgesetz
// and the published Easter dates.
const std::map<std::string, std::string>& NorthRhineWestphalia() {
  static const std::map<std::string, std::string> days = {
      {"2023-01-01", "Neujahr"}, {"2023-04-07", "Karfreitag"}, {"2023-04-10", "Ostermontag"},
      {"2023-05-01", "Tag der Arbeit"}, {"2023-05-18", "Christi Himmelfahrt"}, {"2023-05-29", "Pfingstmontag"},
      {"2023-06-08", "Fronleichnam"}, {"2023-10-03", "Tag der Deutschen Einheit"}, {"2023-11-01", "Allerheiligen"},
      {"2023-12-25", "1. Weihnachtstag"}, {"2023-12-26", "2. Weihnachtstag"},
      {"2024-01-01", "Neujahr"}, {"2024-03-29", "Karfreitag"}, {"2024-04-01", "Ostermontag"},
      {"2024-05-01", "Tag der Arbeit"}, {"2024-05-09", "Christi Himmelfahrt"}, {"2024-05-20", "Pfingstmontag"},
      {"2024-05-30", "Fronleichnam"}, {"2024-10-03", "Tag der Deutschen Einheit"}, {"2024-11-01", "Allerheiligen"},
      {"2024-12-25", "1. Weihnachtstag"}, {"2024-12-26", "2. Weihnachtstag"},
      {"2025-01-01", "Neujahr"}, {"2025-04-18", "Karfreitag"}, {"2025-04-21", "Ostermontag"},
      {"2025-05-01", "Tag der Arbeit"}, {"2025-05-29", "Christi Himmelfahrt"}, {"2025-06-09", "Pfingstmontag"},
      {"2025-06-19", "Fronleichnam"}, {"2025-10-03", "Tag der Deutschen Einheit"}, {"2025-11-01", "Allerheiligen"},
      {"2025-12-25", "1. Weihnachtstag"}, {"2025-12-26", "2. Weihnachtstag"},
  };
  return days;
}

struct TestAbsence {
  const char* first;
  const char* last;
  const char* kind;
  bool half;
};

constexpr TestAbsence kAbsences[] = {
    {"2023-07-10", "2023-07-21", "Urlaub", false}, {"2023-11-01", "2023-11-01", "Krank", false},
    {"2024-02-14", "2024-02-14", "Gleittag", true}, {"2024-12-23", "2025-01-03", "Urlaub", false},
    {"2025-03-07", "2025-03-08", "Arzt", true},
};

std::string Iso(year_month_day ymd) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::string IsoWeekKey(sys_days day) {
  // The week's Thursday names its year.
  const sys_days thursday = day + days{4 - static_cast<int>(weekday(day).iso_encoding())};
  const year_month_day t{thursday};
  const int week = static_cast<int>((thursday - sys_days{t.year() / January / 1}).count()) / 7 + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(t.year()), week);
  return text;
}

// RFC 4180: a field with a comma stands in quotes.
std::string CsvText(const std::string& text) {
  return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
}

struct ExpectedRow {
  int64_t seconds = 0, target = 0;
  std::string note;
};

TEST_F(AccountTest, SummariesWithHolidaysAndAbsencesEqualAComputationOfTheirOwn) {
  static const char* const kMonths[] = {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  // Mo-Do 8:00, Fr 6:00, Sa 1:15 (half of it an odd number of seconds' halves).
  const int64_t kTargets[8] = {0, 8 * 3600, 8 * 3600, 8 * 3600, 8 * 3600, 6 * 3600, 4500, 0};
  const sys_days first = sys_days{2023y / January / 2}, last = sys_days{2025y / December / 30};
  std::vector<TimeLogRecord> records;
  std::map<std::string, int64_t> worked;
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (sys_days day = sys_days{2022y / December / 30}; day <= sys_days{2026y / January / 2}; day += days{1}) {
    if (next() % 4 == 0) continue;
    const year_month_day ymd{day};
    const int32_t seconds = static_cast<int32_t>(next() % 36000);
    records.push_back(Period(static_cast<int>(ymd.year()), kMonths[static_cast<unsigned>(ymd.month()) - 1],
                             static_cast<int32_t>(static_cast<unsigned>(ymd.day())), 8, 0, 9, 0,
                             static_cast<int32_t>(next() % 4), seconds));
    if (day >= first && day <= last) worked[Iso(ymd)] += seconds;
  }
  const std::string log = Log("year.kvz", records);
  std::string absenceText = "# Abwesenheiten\n";
  for (const TestAbsence& a : kAbsences) {
    absenceText += std::string(a.first) + ".." + a.last + " " + a.kind + (a.half ? " halb" : "") + "\n";
  }
  const std::string absences = WriteFile("abw.txt", absenceText);

  // Each day of the range on its own: what it owes and says.
  std::map<std::string, ExpectedRow> byDay;
  std::map<std::string, std::string> weekOf, monthOf;
  for (sys_days day = first; day <= last; day += days{1}) {
    const std::string key = Iso(year_month_day{day});
    const unsigned wd = weekday(day).iso_encoding();
    ExpectedRow row;
    row.target = kTargets[wd];
    const auto holiday = NorthRhineWestphalia().find(key);
    if (holiday != NorthRhineWestphalia().end()) {
      row.target = 0;
      row.note = holiday->second;
    }
    for (const TestAbsence& a : kAbsences) {
      if (key < a.first || key > a.last) continue;
      row.target = a.half ? row.target / 2 : 0;
      row.note += (row.note.empty() ? "" : ", ") + std::string(a.kind) + (a.half ? " (halb)" : "");
    }
    row.seconds = worked.count(key) ? worked[key] : 0;
    if (wd <= 5 || kTargets[wd] > 0 || !row.note.empty() || worked.count(key)) byDay[key] = row;
    weekOf[key] = IsoWeekKey(day);
    monthOf[key] = key.substr(0, 7);
  }
  const int64_t start = 10 * 3600;
  const std::vector<std::string> common = {"--export=csv", "--target=Mo-Do=8:00,Fr=6:00,Sa=1:15",
                                           "--holidays=NW", "--absences=" + absences, "--balance-start=10:00",
                                           "--from=2023-01-02", "--to=2025-12-30", log};
  for (const char* by : {"day", "week", "month"}) {
    std::map<std::string, ExpectedRow> rows;
    for (const auto& [key, row] : byDay) {
      const std::string group = std::string(by) == "day" ? key : std::string(by) == "week" ? weekOf[key] : monthOf[key];
      rows[group].seconds += row.seconds;
      rows[group].target += row.target;
      rows[group].note = row.note;
    }
    const bool day = std::string(by) == "day";
    std::string expected = std::string(by) + ",seconds,target_seconds,balance_seconds,running_balance_seconds" +
                           (day ? ",note" : "") + "\r\n";
    int64_t balance = start;
    for (const auto& [key, row] : rows) {
      balance += row.seconds - row.target;
      expected += key + "," + std::to_string(row.seconds) + "," + std::to_string(row.target) + "," +
                  std::to_string(row.seconds - row.target) + "," + std::to_string(balance) +
                  (day ? "," + CsvText(row.note) : "") + "\r\n";
    }
    std::vector<std::string> args = common;
    args.push_back(std::string("--summary=") + by);
    const Outcome o = RunKorvZeit(args);
    EXPECT_EQ(o.status, 0) << by;
    EXPECT_EQ(o.err, "") << by;
    EXPECT_EQ(o.out, expected) << by;
    // Split by program, each program's lines are that program's summary.
    args.push_back("--split=program");
    const std::string split = RunKorvZeit(args).out;
    args.pop_back();
    for (const char* program : {"drelox", "morvak", "quendrix", "unbekannt"}) {
      std::vector<std::string> filtered = {"--export=csv", "--summary=" + std::string(by), "--from=2023-01-02",
                                           "--to=2025-12-30", "--program=" + std::string(program), log};
      std::string lines, only = RunKorvZeit(filtered).out;
      for (std::size_t at = only.find("\r\n") + 2; at < only.size();) {
        const std::size_t end = only.find("\r\n", at);
        const std::string line = only.substr(at, end - at);
        const std::size_t comma = line.find(',');
        lines += line.substr(0, comma) + "," + program + line.substr(comma) + "\r\n";
        at = end + 2;
      }
      std::string splitLines;
      for (std::size_t at = split.find("\r\n") + 2; at < split.size();) {
        const std::size_t end = split.find("\r\n", at);
        const std::string line = split.substr(at, end - at);
        if (line.find("," + std::string(program) + ",") != std::string::npos) splitLines += line + "\r\n";
        at = end + 2;
      }
      EXPECT_EQ(splitLines, lines) << by << " " << program;
    }
    if (day) {
      args[0] = "--export=json";
      const nlohmann::json json = nlohmann::json::parse(RunKorvZeit(args).out);
      EXPECT_EQ(json["balance_start_seconds"], start);
      EXPECT_EQ(json["running_balance_seconds"], balance);
      EXPECT_EQ(json["rows"][0]["note"], nullptr);  // 2023-01-02, a Monday of work
      EXPECT_EQ(json["rows"].size(), rows.size());
    }
  }
}

}  // namespace
}  // namespace korvzeit
