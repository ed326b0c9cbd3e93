// The working-time account of Ansicht > Sollzeit and the timesheet of
// Datei > Arbeitszeitnachweis, as a user meets them on a virtual X server:
// the overview, its exports and the timesheet's PDF must be what the
// command line gives for the same options.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>

#include "docmanager.h"
#include "doc.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "overview_page.h"
#include "resources.h"
#include "summary_mode.h"
#include "target_dialog.h"
#include "timesheet_dialog.h"
#include "view.h"

namespace korvzeit::test {
namespace {

// Around Easter 2024 (Karfreitag 29 March, Ostermontag 1 April): Monday
// 25 March to Friday 5 April, a day off in between.
std::vector<Period> EasterPeriods() {
  return {
      {2024, 25, "Mrz", 8, 0, 0, 16, 30, 0, 1, -1}, {2024, 26, "Mrz", 8, 0, 0, 15, 0, 0, 2, -1},
      {2024, 28, "Mrz", 7, 30, 0, 12, 0, 0, 3, -1}, {2024, 2, "Apr", 9, 0, 0, 18, 0, 0, 1, -1},
      {2024, 4, "Apr", 8, 0, 0, 10, 0, 0, 2, -1},   {2024, 5, "Apr", 8, 0, 0, 14, 15, 0, 1, -1},
  };
}

// Monday to Thursday 8:00, Friday 6:00.
WeekdayTargets ShortFriday() {
  WeekdayTargets week;
  week.seconds = {8 * 3600, 8 * 3600, 8 * 3600, 8 * 3600, 6 * 3600, 0, 0};
  return week;
}

void Click(wxDialog& dialog, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog.FindWindow(id));
  dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

class OfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    WriteLog(log, EasterPeriods());
    std::ofstream(absences) << "# Urlaub und Krankheit\n2024-03-27 Urlaub\n2024-04-03..2024-04-04 Krank halb\n";
  }
  static CKorvZeitView& View(RunningApp& run) { return *run.manager().Document()->View(); }
  OfficeSettings Office() const { return {ShortFriday(), HolidayRegion::kBY, absences.string(), -(90 * 60)}; }
  // The same settings as the options a user types.
  std::vector<std::string> Options() const {
    return {"--target=Mo-Do=8:00,Fr=6:00", "--holidays=BY", "--absences=" + absences.string(),
            "--balance-start=-1:30"};
  }
  TempDir dir;
  std::filesystem::path log = dir / "ostern.kvz";
  std::filesystem::path absences = dir / "abwesend.txt";
};

// The page's rows, notes and running balance are those of "KorvZeit
// --summary" with the same options, and so are its exports.
TEST_F(OfficeTest, OverviewAndItsExportsSumAsTheCommandLine) {
  RunningApp run({log.string()});
  run.manager().SetOffice(Office());
  CKorvZeitView& view = View(run);
  COverviewPage& page = *view.Overview();
  view.Pages()->SetSelection(1);
  const struct {
    OverviewChoice choice;
    const char* grouping;
  } cases[] = {{{SummaryBy::kDay, {}}, "day"}, {{SummaryBy::kWeek, {}}, "week"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grouping);
    page.Choose(c.choice);
    run.Pump();
    std::vector<std::string> args = {std::string("--summary=") + c.grouping};
    for (const std::string& option : Options()) args.push_back(option);
    args.push_back(log.string());
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.error, "");
    const Summary expected = BuildSummary(parsed.command, [](const std::string&) {}).summary;
    const Summary& shown = page.Shown();
    ASSERT_EQ(shown.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
      SCOPED_TRACE(expected.rows[i].key);
      EXPECT_EQ(shown.rows[i].key, expected.rows[i].key);
      EXPECT_EQ(shown.rows[i].seconds, expected.rows[i].seconds);
      EXPECT_EQ(shown.rows[i].targetSeconds, expected.rows[i].targetSeconds);
      EXPECT_EQ(shown.rows[i].note, expected.rows[i].note);
      EXPECT_EQ(shown.rows[i].runningBalance, expected.rows[i].runningBalance);
    }
    EXPECT_EQ(shown.hasNotes, expected.hasNotes);
    EXPECT_TRUE(shown.hasRunningBalance);
    EXPECT_EQ(shown.totalTargetSeconds, expected.totalTargetSeconds);
    EXPECT_EQ(shown.closingBalance, expected.closingBalance);

    for (const auto& [format, kind] : {std::pair{"csv", ExportKind::kCsv}, std::pair{"json", ExportKind::kJson}}) {
      SCOPED_TRACE(format);
      const auto file = dir / (std::string(c.grouping) + "." + format);
      ASSERT_TRUE(view.ExportTo(file.string(), kind));
      std::vector<std::string> exportArgs = args;
      exportArgs.insert(exportArgs.begin(), std::string("--export=") + format);
      EXPECT_EQ(FileText(file), BatchOutput(exportArgs));
    }
  }
  // Good Friday owes nothing and says so; the day off owes nothing either.
  page.Choose({SummaryBy::kDay, {}});
  run.Pump();
  std::vector<std::string> notes;
  for (const SummaryRow& row : page.Shown().rows)
    if (!row.note.empty()) notes.push_back(row.key + " " + row.note);
  EXPECT_EQ(notes, (std::vector<std::string>{"2024-03-27 Urlaub", "2024-03-29 Karfreitag", "2024-04-01 Ostermontag",
                                             "2024-04-03 Krank (halb)", "2024-04-04 Krank (halb)"}));
  EXPECT_TRUE(run.warnings().empty());
}

// An absences file that turned bad after it was chosen is named in the
// status bar; the rows owe as without it, as the summary code makes them.
TEST_F(OfficeTest, AbsencesFileThatTurnedBadIsNamedInTheStatusBar) {
  RunningApp run({log.string()});
  CKorvZeitView& view = View(run);
  view.Pages()->SetSelection(1);
  std::ofstream(absences) << "2024-03-27 Urlaub\n2024-03-28\n";
  run.manager().SetOffice(Office());
  run.Pump();
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText()).rfind(
                "Fehler: Abwesenheiten " + absences.string() + ", Zeile 2: ", 0),
            0u)
      << ToUtf8(run.frame()->GetStatusBar()->GetStatusText());
  std::vector<std::string> args = {"--summary=day"};
  for (const std::string& option : Options()) args.push_back(option);
  args.push_back(log.string());
  const Summary expected = BuildSummary(ParseCommandLine(args).command, [](const std::string&) {}).summary;
  ASSERT_EQ(view.Overview()->Shown().rows.size(), expected.rows.size());
  for (std::size_t i = 0; i < expected.rows.size(); ++i) {
    EXPECT_EQ(view.Overview()->Shown().rows[i].note, expected.rows[i].note) << expected.rows[i].key;
    EXPECT_EQ(view.Overview()->Shown().rows[i].targetSeconds, expected.rows[i].targetSeconds) << expected.rows[i].key;
  }
  EXPECT_TRUE(run.warnings().empty());
}

// The dialog shows the settings it was given and gives them back; the one
// field for Monday to Friday fills those five days and leaves the weekend.
TEST_F(OfficeTest, DialogShowsAndGivesBackEverySetting) {
  RunningApp run({});
  WeekdayTargets week = ShortFriday();
  week.seconds[5] = 4 * 3600;
  OfficeSettings office = Office();
  office.targets = week;
  CTargetDialog dialog(run.frame(), office);
  const char* const shown[] = {"8:00", "8:00", "8:00", "8:00", "6:00", "4:00", ""};
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(ToUtf8(dialog.WeekdayField(day)->GetValue()), shown[day - 1]) << day;
  EXPECT_EQ(ToUtf8(dialog.Field()->GetValue()), "");
  EXPECT_EQ(ToUtf8(dialog.Holidays()->GetStringSelection()), "BY – Bayern");
  EXPECT_EQ(ToUtf8(dialog.AbsencesPath()), absences.string());
  EXPECT_EQ(ToUtf8(dialog.BalanceStart()->GetValue()), "-1:30");
  OfficeSettings read;
  ASSERT_TRUE(dialog.Read(read));
  EXPECT_EQ(read, office);

  // "keine", DE, then the sixteen states.
  wxChoice& holidays = *dialog.Holidays();
  ASSERT_EQ(holidays.GetCount(), 18u);
  EXPECT_EQ(ToUtf8(holidays.GetString(0)), "keine");
  EXPECT_EQ(ToUtf8(holidays.GetString(1)), "DE – Deutschland");
  EXPECT_EQ(ToUtf8(holidays.GetString(2)), "BW – Baden-Württemberg");
  EXPECT_EQ(ToUtf8(holidays.GetString(17)), "TH – Thüringen");

  dialog.Field()->SetValue("7:00");
  holidays.SetSelection(0);
  dialog.Absences()->GetTextCtrl()->SetValue("");
  dialog.BalanceStart()->SetValue("");
  ASSERT_TRUE(dialog.Read(read));
  WeekdayTargets seven = WeekdayTargets::MondayToFriday(7 * 3600);
  seven.seconds[5] = 4 * 3600;
  EXPECT_EQ(read, (OfficeSettings{seven, {}, "", {}}));
  // Monday to Friday alike again shows in the one field.
  dialog.WeekdayField(6)->SetValue("");
  dialog.WeekdayField(3)->SetValue("6:00");
  EXPECT_EQ(ToUtf8(dialog.Field()->GetValue()), "");
  dialog.WeekdayField(3)->SetValue("7:00");
  EXPECT_EQ(ToUtf8(dialog.Field()->GetValue()), "7:00");
  ASSERT_TRUE(dialog.Read(read));
  EXPECT_EQ(read.targets, WeekdayTargets::MondayToFriday(7 * 3600));
}

// A wrong entry keeps OK off and says what is wrong, in German, whole.
TEST_F(OfficeTest, WrongEntriesKeepTheDialogOpenWithTheirMessage) {
  RunningApp run({});
  const std::string hhmm = "Bitte H:MM eingeben, z. B. 8:00, oder das Feld leeren.";
  const std::string balance = "Anfangssaldo: bitte [-]H:MM eingeben, z. B. -1:30 oder 12:00, oder das Feld leeren.";
  const auto weekday = [](const char* name) {
    return std::string("Sollzeit für ") + name +
           ": bitte H:MM bis höchstens 24:00 eingeben, z. B. 8:00, oder das Feld leeren.";
  };
  const struct {
    int field;  // 0 the one for Monday to Friday, 1 to 7 the weekdays, 8 the balance
    const char* entry;
    std::string message;  // "" when valid
  } cases[] = {
      {0, "8:75", hhmm},
      {0, "24:01", hhmm},
      {6, "24:00", ""},
      {6, "24:01", weekday("Samstag")},
      {1, "25:00", weekday("Montag")},
      {7, "8", weekday("Sonntag")},
      {8, "-", balance},
      {8, "8:75", balance},
      {8, "-99999:59", ""},
      {8, "100000:00", balance},
      {8, " -0:30 ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    OfficeSettings office;
    office.targets = WeekdayTargets::MondayToFriday(8 * 3600);
    CTargetDialog dialog(run.frame(), office);
    dialog.Show();
    run.Pump(50);
    wxTextCtrl* field = c.field == 0   ? dialog.Field()
                        : c.field == 8 ? dialog.BalanceStart()
                                       : dialog.WeekdayField(c.field);
    field->SetValue(wxString::FromUTF8(c.entry));
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    run.Pump(50);
    EXPECT_EQ(ToUtf8(dialog.Problem()), c.message);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.message.empty());
    EXPECT_EQ(ChildrenThatDoNotFit(dialog), "");
    dialog.Hide();
  }
  // A balance needs a target, as on the command line.
  CTargetDialog dialog(run.frame(), OfficeSettings{});
  dialog.BalanceStart()->SetValue("1:30");
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(ToUtf8(dialog.Problem()), "Ein Anfangssaldo gilt nur mit einer Sollzeit.");
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  dialog.WeekdayField(6)->SetValue("4:00");
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(ToUtf8(dialog.Problem()), "");
}

// The absences file is read as --absences reads it before the dialog
// closes: a malformed line or a missing file is named in the dialog, which
// stays open, and the settings stay as they were.
TEST_F(OfficeTest, AbsencesFileThatCannotBeTakenKeepsTheDialogOpen) {
  const auto settingsFile = dir / "Korv-Software" / "KorvZeit.ini";
  RunningApp run({});
  const auto wrong = dir / "falsch & schief.txt";
  std::ofstream(wrong) << "2024-03-27 Urlaub\n2024-02-30 Urlaub\n";
  const struct {
    std::filesystem::path file;
    std::string start;  // of the message
  } cases[] = {
      {wrong, "Abwesenheiten " + wrong.string() + ", Zeile 2: "},
      {dir / "fehlt.txt", "Abwesenheiten " + (dir / "fehlt.txt").string() + ": "},
      {dir.path(), "Abwesenheiten " + dir.path().string() + ": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    CTargetDialog dialog(run.frame(), Office());
    dialog.Show();
    run.Pump(50);
    dialog.Absences()->GetTextCtrl()->SetValue(wxString::FromUTF8(c.file.string()));
    Click(dialog, wxID_OK);
    run.Pump(50);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(ToUtf8(dialog.Problem()).rfind(c.start, 0), 0u) << ToUtf8(dialog.Problem());
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_EQ(ChildrenThatDoNotFit(dialog), "");
    // Another file takes the message away; a good one closes the dialog.
    dialog.Absences()->GetTextCtrl()->SetValue(wxString::FromUTF8(absences.string()));
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(ToUtf8(dialog.Problem()), "");
    Click(dialog, wxID_OK);
    run.Pump(50);
    EXPECT_FALSE(dialog.IsShown());
  }
  EXPECT_EQ(FileText(settingsFile).find("Absences"), std::string::npos);
}

// The timesheet the window writes is the command line's, for the same
// month, name and account; the name is kept for the next one.
TEST_F(OfficeTest, TimesheetIsTheCommandLinesPdf) {
  RunningApp run({log.string()});
  run.manager().SetOffice(Office());
  CKorvZeitView& view = View(run);
  const auto pdf = dir / "nachweis.pdf";
  const auto reference = dir / "reference.pdf";
  ASSERT_TRUE(view.WriteTimesheet({2024, 3}, "Erika Mustermann", wxString::FromUTF8(pdf.string())));
  std::vector<std::string> args = {"--timesheet=2024-03", "--name=Erika Mustermann"};
  for (const std::string& option : Options()) args.push_back(option);
  args.push_back("--pdf=" + reference.string());
  args.push_back(log.string());
  BatchOutput(args);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Erika Mustermann"), std::string::npos) << text;
  EXPECT_NE(text.find("Karfreitag"), std::string::npos) << text;
  EXPECT_NE(text.find("Urlaub"), std::string::npos) << text;
  EXPECT_EQ(text, PdfText(reference));
  EXPECT_TRUE(run.warnings().empty());

  run.manager().RememberTimesheetName("Erika Mustermann");
  EXPECT_NE(FileText(dir / "Korv-Software" / "KorvZeit.ini").find("\nTimesheetName=Erika Mustermann\n"),
            std::string::npos);
}

// A timesheet that cannot be written says why and leaves what was there.
TEST_F(OfficeTest, FailedTimesheetWarnsAndLeavesNothing) {
  RunningApp run({log.string()});
  CKorvZeitView& view = View(run);
  const std::string before = FileText(log);
  const std::string missing = (dir / "fehlt" / "nachweis.pdf").string();
  const std::string start = "Das Speichern des Arbeitszeitnachweises als ";
  for (const std::string& target : {log.string(), missing}) {
    SCOPED_TRACE(target);
    EXPECT_FALSE(view.WriteTimesheet({2024, 3}, "", wxString::FromUTF8(target)));
    ASSERT_FALSE(run.warnings().empty());
    EXPECT_EQ(ToUtf8(run.warnings().back()).rfind(start + target + " ist fehlgeschlagen: KorvZeit: ", 0), 0u)
        << ToUtf8(run.warnings().back());
  }
  EXPECT_EQ(FileText(log), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
  // A malformed absences file is named with its line.
  std::ofstream(absences) << "2024-03-27 Urlaub extra\n";
  run.manager().SetOffice(Office());
  const std::string pdf = (dir / "nachweis.pdf").string();
  EXPECT_FALSE(view.WriteTimesheet({2024, 3}, "", wxString::FromUTF8(pdf)));
  EXPECT_NE(ToUtf8(run.warnings().back()).find("Abwesenheiten " + absences.string() + ", Zeile 1: "),
            std::string::npos)
      << ToUtf8(run.warnings().back());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The menu command needs an open log; its dialog starts at the month of
// the log's last record and takes only a month and a name that fit.
TEST_F(OfficeTest, TimesheetDialogNeedsALogAndTakesAMonthAndAName) {
  RunningApp run({});
  wxUpdateUIEvent update(ID_FILE_TIMESHEET);
  View(run).ProcessEvent(update);
  EXPECT_FALSE(update.GetEnabled());
  run.manager().OpenReport(log.string());
  wxUpdateUIEvent after(ID_FILE_TIMESHEET);
  View(run).ProcessEvent(after);
  EXPECT_TRUE(after.GetEnabled());
  EXPECT_EQ(ToUtf8(run.frame()->GetMenuBar()->FindItem(ID_FILE_TIMESHEET)->GetItemLabelText()),
            "Arbeitszeitnachweis...");

  const TimesheetMonth last = DefaultTimesheetMonth(log.string());
  EXPECT_EQ(last.year * 100 + last.month, 202404);
  const wxDateTime today = wxDateTime::Today();
  const TimesheetMonth none = DefaultTimesheetMonth((dir / "fehlt.kvz").string());
  EXPECT_EQ(none.year * 100 + none.month, today.GetYear() * 100 + today.GetMonth() + 1);

  CTimesheetDialog dialog(run.frame(), last, "Erika");
  EXPECT_EQ(ToUtf8(dialog.Month()->GetValue()), "2024-04");
  EXPECT_EQ(ToUtf8(dialog.Name()->GetValue()), "Erika");
  const std::string month = "Bitte einen Monat als JJJJ-MM eingeben, z. B. 2024-03.";
  const struct {
    const char* month;
    std::string name;
    std::string message;
  } cases[] = {
      {"2024-12", "Erika", ""},      {" 2025-01 ", "", ""},        {"2024-13", "Erika", month},
      {"2024-3", "Erika", month},    {"", "Erika", month},         {"2024-03", std::string(80, 'n'), ""},
      {"2024-03", std::string(81, 'n'), "Der Name ist länger als 80 Bytes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month + (" " + c.name));
    dialog.Month()->SetValue(c.month);
    dialog.Name()->SetValue(wxString::FromUTF8(c.name));
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(ToUtf8(dialog.Problem()), c.message);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.message.empty());
    TimesheetMonth read;
    std::string name;
    EXPECT_EQ(dialog.Read(read, name), c.message.empty());
  }
}

}  // namespace
}  // namespace korvzeit::test
