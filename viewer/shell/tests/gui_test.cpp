// The desktop program as a user meets it, on a virtual X server.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dnd.h>
#include <wx/fdrepdlg.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "aboutdlg.h"
#include "app.h"
#include "doc.h"
#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "overview_page.h"
#include "printjob.h"
#include "report_canvas.h"
#include "resources.h"
#include "view.h"

#include <wx/notebook.h>

// Last: Xlib's macros would clash with the headers above.
#include <X11/XKBlib.h>

namespace korvzeit::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stand-in for the print spooler, first on PATH while it lives. As lp it
// runs body, a shell script.
class FakeSpooler {
 public:
  FakeSpooler(const std::filesystem::path& folder, const std::string& body)
      : folder_(folder), oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories(folder);
    const auto lp = folder / "lp";
    std::ofstream(lp) << "#!/bin/sh\n" << body;
    chmod(lp.c_str(), 0755);
    setenv("PATH", (folder.string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", oldPath_.c_str(), 1); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string oldPath_;
};

// A spooler that takes every job: it writes its arguments, each ended by a
// NUL byte, to "args" and a copy of the file it was given to "job.pdf".
std::string RecordingSpooler(const std::filesystem::path& folder) {
  return "printf '%s\\0' \"$@\" >'" + (folder / "args").string() + "'\n"
         "for last in \"$@\"; do :; done\n"
         "cp \"$last\" '" + (folder / "job.pdf").string() + "'\n";
}

std::vector<std::string> SplitAtNul(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c != '\0') {
      part += c;
      continue;
    }
    parts.push_back(part);
    part.clear();
  }
  return parts;
}

// A lock key pressed and let go, through the X server.
void PressLockKey(RunningApp& run, wxKeyCode key) {
  wxUIActionSimulator keys;
  keys.Char(key);
  run.Pump(300);
}

// The virtual X server's keymap, like many, ties no lock to the Scroll Lock
// key; its light is set here as "xset led named 'Scroll Lock'" would.
void SetScrollLockLight(RunningApp& run, bool on) {
  auto* x = static_cast<Display*>(wxGetDisplayInfo().dpy);
  XkbSetNamedIndicator(x, XInternAtom(x, "Scroll Lock", False), True, on ? True : False, False,
                       nullptr);
  XSync(x, False);
  run.Pump(300);
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  std::filesystem::path Log(const std::string& name, int periods = 3) {
    const auto path = dir / name;
    WriteLog(path, SamplePeriods(periods));
    return path;
  }
  std::filesystem::path SettingsFile() const {
    return dir.path() / "Korv-Software" / "KorvZeit.ini";
  }
  TempDir dir;
};

TEST_F(GuiTest, FileOnCommandLineShowsItsReportInGermanWindow) {
  const auto log = Log("sample.kvz");
  RunningApp run({log.string()});
  ASSERT_TRUE(run.started());
  EXPECT_TRUE(run.warnings().empty());
  EXPECT_EQ(ToUtf8(run.text().GetValue()), HeadlessReport(log));
  EXPECT_EQ(ToUtf8(run.text().GetValue()),
            "Arbeitszeiten an " + log.string() + "\n"
            "\n"
            "2024   5.Jan   quendrix   von  8: 5 bis 12:30   =   4:25: 0\n"
            "2024  12.Feb   drelox     von 13: 0 bis 17:45   =   4:45:30\n"
            "2024   1.Mrz   morvak     von  9:30 bis 11: 0   =   1:30:59\n"
            "\n"
            "Summe: 10 Stunden 41 Minuten\n");
  EXPECT_EQ(ToUtf8(run.Title()), "sample.kvz - KorvZeit");
  EXPECT_TRUE(run.text().GetFont().IsFixedWidth());
  EXPECT_EQ(run.text().GetFont().GetPointSize(), 10);

  wxMenuBar* bar = run.frame()->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 4u);
  EXPECT_EQ(ToUtf8(bar->GetMenuLabel(0)), "&Datei");
  EXPECT_EQ(ToUtf8(bar->GetMenuLabel(1)), "&Bearbeiten");
  EXPECT_EQ(ToUtf8(bar->GetMenuLabel(2)), "&Ansicht");
  EXPECT_EQ(ToUtf8(bar->GetMenuLabel(3)), "&Hilfe");
  EXPECT_EQ(ToUtf8(bar->FindItem(wxID_OPEN)->GetItemLabel()), "Ö&ffnen...\tStrg+O");
  std::unique_ptr<wxAcceleratorEntry> open(bar->FindItem(wxID_OPEN)->GetAccel());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->GetKeyCode(), 'O');
  EXPECT_EQ(open->GetFlags(), wxACCEL_CTRL);
  EXPECT_EQ(ToUtf8(bar->FindItem(wxID_FILE1)->GetItemLabelText()), "1 " + log.string());
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), "Bereit");
  EXPECT_EQ(run.frame()->GetStatusBar()->GetFieldsCount(), 4);
  wxToolBar* tools = run.frame()->GetToolBar();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(ToUtf8(tools->GetToolShortHelp(wxID_OPEN)), "Öffnen");
  EXPECT_EQ(ToUtf8(tools->GetToolShortHelp(wxID_PRINT)), "Drucken");
}

// What the window's texts promise is there: every tool is a menu command,
// the help texts say what the commands do, the file filter is German.
TEST_F(GuiTest, TextsPromiseOnlyWhatIsThere) {
  RunningApp run({});
  wxMenuBar* bar = run.frame()->GetMenuBar();
  wxToolBar* tools = run.frame()->GetToolBar();
  for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
    if (tool->IsSeparator()) continue;
    EXPECT_NE(bar->FindItem(tool->GetId()), nullptr) << ToUtf8(tool->GetShortHelp());
  }
  EXPECT_EQ(tools->FindById(wxID_NEW), nullptr);
  EXPECT_EQ(ToUtf8(bar->FindItem(wxID_EXIT)->GetHelp()), "Beendet KorvZeit.");
  EXPECT_EQ(ToUtf8(Text(text::kOpenFilter)).rfind("KorvZeit-Dateien (*.kvz)|*.kvz|", 0), 0u);
  // The about box shows the copyright its help text promises.
  EXPECT_NE(ToUtf8(bar->FindItem(wxID_ABOUT)->GetHelp()).find("Copyright"), std::string::npos);
  CAboutDlg about(run.frame());
  std::vector<std::string> labels;
  for (wxWindow* child : about.GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child)) labels.push_back(ToUtf8(label->GetLabel()));
  EXPECT_EQ(labels, (std::vector<std::string>{"KorvZeit Version 2.0.0.0", KORV_COPYRIGHT}));
}

// The window opens wide enough for whole report lines, and comes back
// where the user left it.
TEST_F(GuiTest, WindowFitsTheReportAndComesBackWhereItWas) {
  const auto log = Log("sample.kvz");
  const wxRect moved(30, 40, 700, 500);
  {
    RunningApp run({log.string()});
    wxWindow& view = run.text();
    wxClientDC dc(&view);
    dc.SetFont(run.text().GetFont());
    const wxString longest = run.text().Lines().LineText(2);
    EXPECT_GE(view.GetClientSize().x, dc.GetTextExtent(longest).x);
    run.frame()->SetSize(moved);
    run.Pump(200);
  }
  EXPECT_NE(ReadFile(SettingsFile()).find("[Window]\nX=30\nY=40\nWidth=700\nHeight=500\nMaximized=0\n"),
            std::string::npos);
  RunningApp run({});
  run.Pump(200);
  EXPECT_EQ(run.frame()->GetRect(), moved);
}

TEST_F(GuiTest, FileOnCommandLineThatFailsWarnsAndEndsTheProgram) {
  const auto missing = dir / "missing.kvz";
  RunningApp run({missing.string()});
  ASSERT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(ToUtf8(run.warnings()[0]), "Fehler beim Öffnen von " + missing.string() + " [2]\nDatei nicht gefunden.");
  EXPECT_EQ(run.frame(), nullptr);
  EXPECT_EQ(run.app().OnRun(), 1);
  run.Pump();
  for (wxWindow* window : wxTopLevelWindows) EXPECT_TRUE(window->IsBeingDeleted());
}

// After any failed open the title, the print heading and the top of the
// recent files name the report that stands in the view: the failed file's
// when part of its report is shown, else the previous one, still in view.
TEST_F(GuiTest, FailedOpenNamesTheReportThatIsShown) {
  struct FailedOpen {
    const char* name;
    std::function<void(RunningApp&)> open;
    const char* shown;
  };
  const auto openFile = [this](const char* file, const std::string& bytes) {
    return [this, file, bytes](RunningApp& run) {
      std::ofstream(dir / file, std::ios::binary) << bytes;
      EXPECT_FALSE(run.manager().OpenReport((dir / file).string()));
    };
  };
  const FailedOpen cases[] = {
      {"not a log", openFile("notes.txt", "hello"), "good.kvz"},
      {"empty file", openFile("empty.kvz", ""), "good.kvz"},
      {"truncated log",
       [this](RunningApp& run) {
         WriteLog(dir / "cut.kvz", SamplePeriods(2), 4);  // claims three periods, holds two
         EXPECT_FALSE(run.manager().OpenReport((dir / "cut.kvz").string()));
       },
       "cut.kvz"},
      {"vanished recent file",
       [this](RunningApp& run) {
         std::filesystem::remove(dir / "older.kvz");
         run.Command(wxID_FILE2);
       },
       "good.kvz"},
      {"second of two dropped files",
       [this](RunningApp& run) {
         auto* target = dynamic_cast<wxFileDropTarget*>(run.text().GetDropTarget());
         ASSERT_NE(target, nullptr);
         wxArrayString files;
         files.Add((dir / "dropped.kvz").string());
         files.Add((dir / "missing.kvz").string());
         target->OnDropFiles(40, 40, files);
       },
       "dropped.kvz"},
  };
  for (const FailedOpen& c : cases) {
    SCOPED_TRACE(c.name);
    const auto older = Log("older.kvz");
    Log("dropped.kvz", 4);
    const auto good = Log("good.kvz");
    RunningApp run({older.string()});
    ASSERT_TRUE(run.manager().OpenReport(good.string()));
    c.open(run);
    run.Pump();
    EXPECT_EQ(run.warnings().size(), 1u);
    const auto shown = dir / c.shown;
    const std::string report = HeadlessReport(shown);
    EXPECT_EQ(ToUtf8(run.text().GetValue()), report);
    EXPECT_EQ(ToUtf8(run.Title()), std::string(c.shown) + " - KorvZeit");
    const std::unique_ptr<wxPrintout> printout(run.manager().Document()->View()->OnCreatePrintout());
    EXPECT_EQ(ToUtf8(printout->GetTitle()), c.shown);
    ASSERT_FALSE(run.manager().Settings().recent.Files().empty());
    EXPECT_EQ(ToUtf8(run.manager().Settings().recent.Files().front()), shown.string());
  }
}

// The overview's page and choice as a first run leaves them, stored ahead
// of the recent files.
constexpr char kDefaultOverviewSettings[] =
    "[Overview]\n"
    "Page=0\n"
    "Grouping=day\n"
    "From=\n"
    "To=\n"
    "Program=\n"
    "Split=\n";

TEST_F(GuiTest, SettingsFileHoldsNewestFourAndDropsFailingRecentFile) {
  std::vector<std::filesystem::path> logs;
  for (const char* name : {"a.kvz", "b.kvz", "c.kvz", "d.kvz", "e.kvz"}) logs.push_back(Log(name));
  {
    RunningApp run({});
    for (const auto& log : logs) ASSERT_TRUE(run.manager().OpenReport(log.string()));
    EXPECT_EQ(ReadFile(SettingsFile()),
              std::string(kDefaultOverviewSettings) +
              "[Recent File List]\n"
              "File1=" + logs[4].string() + "\n"
              "File2=" + logs[3].string() + "\n"
              "File3=" + logs[2].string() + "\n"
              "File4=" + logs[1].string() + "\n");
  }
  std::filesystem::remove(logs[3]);
  RunningApp run({});
  EXPECT_EQ(ToUtf8(run.frame()->GetMenuBar()->FindItem(wxID_FILE2)->GetItemLabelText()),
            "2 " + logs[3].string());
  run.Command(wxID_FILE2);
  EXPECT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(ToUtf8(run.Title()), "Unbenannt - KorvZeit");
  // The window's place, from the first run, follows the recent files.
  const std::string settings = ReadFile(SettingsFile());
  EXPECT_EQ(settings.substr(0, settings.find("[Window]\n")),
            std::string(kDefaultOverviewSettings) +
            "[Recent File List]\n"
            "File1=" + logs[4].string() + "\n"
            "File2=" + logs[2].string() + "\n"
            "File3=" + logs[1].string() + "\n");
}

TEST_F(GuiTest, FileDroppedOnTheWindowOpens) {
  const auto first = Log("first.kvz");
  const auto dropped = Log("dropped.kvz", 4);
  RunningApp run({first.string()});
  // The drop target of the window's text, as the desktop's drag and drop
  // reaches it.
  auto* target = dynamic_cast<wxFileDropTarget*>(run.text().GetDropTarget());
  ASSERT_NE(target, nullptr);
  wxArrayString files;
  files.Add(dropped.string());
  EXPECT_TRUE(target->OnDropFiles(40, 40, files));
  run.Pump();
  EXPECT_TRUE(run.warnings().empty());
  EXPECT_EQ(ToUtf8(run.text().GetValue()), HeadlessReport(dropped));
  EXPECT_EQ(ToUtf8(run.Title()), "dropped.kvz - KorvZeit");
  EXPECT_EQ(ToUtf8(run.frame()->GetMenuBar()->FindItem(wxID_FILE1)->GetItemLabelText()),
            "1 " + dropped.string());
  EXPECT_EQ(ReadFile(SettingsFile()),
            std::string(kDefaultOverviewSettings) +
            "[Recent File List]\n"
            "File1=" + dropped.string() + "\n"
            "File2=" + first.string() + "\n");
}

TEST_F(GuiTest, NewEmptiesTheViewAndMakesItUntitled) {
  RunningApp run({Log("sample.kvz").string()});
  ASSERT_FALSE(run.text().IsEmpty());
  run.Command(wxID_NEW);
  EXPECT_TRUE(run.text().IsEmpty());
  EXPECT_EQ(ToUtf8(run.Title()), "Unbenannt - KorvZeit");
}

TEST_F(GuiTest, TextRefusesTypingButSelectAllAndCopyReachTheClipboard) {
  const auto log = Log("sample.kvz");
  RunningApp run({log.string()});
  CReportCanvas& text = run.text();
  const wxString report = text.GetValue();
  EXPECT_FALSE(text.IsEditable());
  run.frame()->Raise();
  text.SetFocus();
  run.Pump(200);
  // Real key presses through the X server: typing changes nothing, while
  // the keys that move do reach the text.
  text.Select({2, 0}, {2, 0});
  wxUIActionSimulator keys;
  keys.Text("xyz");
  keys.Char(WXK_DELETE);
  keys.Char(WXK_RETURN);
  keys.Char(WXK_BACK);
  run.Pump(300);
  EXPECT_EQ(ToUtf8(text.GetValue()), ToUtf8(report));
  keys.Char(WXK_RIGHT);
  keys.Char(WXK_DOWN);
  keys.Char(WXK_END, wxMOD_SHIFT);
  run.Pump(300);
  EXPECT_EQ(ToUtf8(text.GetStringSelection()), ToUtf8(text.Lines().LineText(3).Mid(1)));
  keys.Char(WXK_END, wxMOD_CONTROL);
  run.Pump(300);
  EXPECT_EQ(text.Caret(), (TextPlace{text.Lines().Count(), 0}));
  // A drag with the mouse from the start of the first period to the fifth
  // character of the second.
  wxClientDC dc(&text);
  dc.SetFont(text.GetFont());
  const int width = dc.GetTextExtent("0").x, height = dc.GetCharHeight();
  const auto at = [&](int line, int column) {
    return text.ClientToScreen(wxPoint(3 + column * width + 1, line * height + height / 2));
  };
  wxUIActionSimulator mouse;
  mouse.MouseMove(at(2, 0));
  mouse.MouseDown();
  mouse.MouseMove(at(3, 5));
  mouse.MouseUp();
  run.Pump(300);
  EXPECT_EQ(ToUtf8(text.GetStringSelection()), ToUtf8(text.Lines().LineText(2) + "\n" +
                                                     text.Lines().LineText(3).Left(5)));

  run.Command(wxID_SELECTALL);
  run.Command(wxID_COPY);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject data;
  EXPECT_TRUE(wxTheClipboard->GetData(data));
  wxTheClipboard->Close();
  EXPECT_EQ(ToUtf8(data.GetText()), HeadlessReport(log));
}

// Bearbeiten > Suchen (Ctrl+F) and Weitersuchen (F3) select each place in
// turn, from the start again after the last; a text that is not there
// leaves the selection and says so in the status bar.
TEST_F(GuiTest, FindSelectsEachPlaceAndSaysWhenThereIsNone) {
  RunningApp run({Log("sample.kvz", 6).string()});
  wxMenuBar* bar = run.frame()->GetMenuBar();
  ASSERT_NE(bar->FindItem(wxID_FIND), nullptr);
  EXPECT_EQ(ToUtf8(bar->FindItem(wxID_FIND)->GetItemLabel()), "&Suchen...\tStrg+F");
  EXPECT_EQ(ToUtf8(bar->FindItem(ID_EDIT_FIND_NEXT)->GetItemLabel()), "&Weitersuchen\tF3");
  run.Command(wxID_FIND);
  wxFindReplaceDialog* dialog = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxFindReplaceDialog*>(window)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  // The dialog's "Suchen" button, as the dialog reports it to its window.
  wxFindDialogEvent find(wxEVT_FIND, dialog->GetId());
  find.SetEventObject(dialog);
  find.SetFindString("DRELOX");
  run.frame()->ProcessWindowEvent(find);
  run.Pump();
  CReportCanvas& text = run.text();
  const auto selected = [&] {
    const TextPlace start = text.SelectionStart();
    return std::to_string(start.line) + ":" + std::to_string(start.column) + " " +
           ToUtf8(text.GetStringSelection());
  };
  EXPECT_EQ(selected(), "3:15 drelox");
  run.Command(ID_EDIT_FIND_NEXT);
  EXPECT_EQ(selected(), "6:15 drelox");
  run.Command(ID_EDIT_FIND_NEXT);
  EXPECT_EQ(selected(), "3:15 drelox");
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), "Bereit");
  EXPECT_FALSE(run.manager().Document()->View()->FindNext("Nachtschicht"));
  EXPECT_EQ(selected(), "3:15 drelox");
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)),
            "\"Nachtschicht\" wurde nicht gefunden.");
  dialog->Close(true);
  run.Pump();
}

// Waits until the view shows expected, for at most the two seconds a live
// update may take.
bool ShowsWithinTwoSeconds(RunningApp& run, const std::string& expected) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    run.Pump(50);
    if (ToUtf8(run.text().GetValue()) == expected) return true;
  }
  return false;
}

// The logging programs append to the open log: the view follows the file
// as it is read then, with the report's message in the status bar instead
// of a box, and stays usable.
TEST_F(GuiTest, OpenLogFollowsItsFileOnDisk) {
  const auto log = Log("live.kvz");
  const std::string path = log.string();
  const struct {
    const char* name;
    std::function<void()> change;
    const char* status;  // the start of the status bar's text
  } cases[] = {
      {"records appended", [&] { WriteLog(log, SamplePeriods(5)); }, "Bereit"},
      {"replaced by another log",
       [&] {
         WriteLog(dir / "other.kvz", SamplePeriods(2));
         std::filesystem::rename(dir / "other.kvz", log);
       },
       "Bereit"},
      {"cut short in a record", [&] { std::filesystem::resize_file(log, 56 * 2 + 20); },
       "Fehler beim Lesen von "},
      {"gone", [&] { std::filesystem::remove(log); }, "Fehler beim Öffnen von "},
      {"back again", [&] { WriteLog(log, SamplePeriods(7)); }, "Bereit"},
  };
  RunningApp run({path});
  std::string expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // A deleted log's last report stays, marked in the title.
    const bool gone = !std::filesystem::exists(log);
    if (!gone) expected = HeadlessReport(log);
    EXPECT_TRUE(ShowsWithinTwoSeconds(run, expected)) << ToUtf8(run.text().GetValue());
    // The same text as before: the status bar tells when the change is seen.
    for (int waited = 0; waited < 2000 && ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)).rfind(c.status, 0);
         waited += 50)
      run.Pump(50);
    EXPECT_EQ(ToUtf8(run.text().GetValue()), expected);
    EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)).rfind(c.status, 0), 0u)
        << ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0));
    EXPECT_EQ(ToUtf8(run.Title()), gone ? "live.kvz (gelöscht) - KorvZeit" : "live.kvz - KorvZeit");
  }
  // Another log opened drops the mark.
  std::filesystem::remove(log);
  run.Pump(1500);
  EXPECT_EQ(ToUtf8(run.Title()), "live.kvz (gelöscht) - KorvZeit");
  ASSERT_TRUE(run.manager().OpenReport(wxString::FromUTF8(Log("other.kvz").string())));
  run.Pump();
  EXPECT_EQ(ToUtf8(run.Title()), "other.kvz - KorvZeit");
  EXPECT_EQ(ToUtf8(run.text().GetValue()), HeadlessReport(dir / "other.kvz"));
  EXPECT_TRUE(run.warnings().empty());
}

// A record whose times are no times of a day keeps its line; the status
// bar names it, on opening and on a live update.
TEST_F(GuiTest, TimesOutOfRangeAreNamedInTheStatusBar) {
  const auto log = dir / "wild.kvz";
  std::vector<Period> periods = SamplePeriods(2);
  periods.push_back({2024, 6, "Mar", -3, 0, 0, 99, 0, 0, 1, -1});
  WriteLog(log, periods);
  RunningApp run({log.string()});
  ASSERT_TRUE(run.started());
  EXPECT_TRUE(run.warnings().empty());
  const std::string warning = "Warnung: " + log.string() +
                              ", Satz 3: Beginn oder Ende ist keine Uhrzeit (von -3:00:00 bis 99:00:00); "
                              "die Dauer zählt, wie sie im Protokoll steht";
  run.Pump(200);
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), warning);
  EXPECT_NE(ToUtf8(run.text().GetValue()).find("von -3: 0 bis 99: 0   =  102: 0: 0"), std::string::npos);
  periods.push_back(periods.front());
  WriteLog(log, periods);
  EXPECT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), warning);
}

// Records appended to the open log are read alone; one whose times are no
// times of a day is named in the status bar all the same, and the first
// such record stays named when more follow.
TEST_F(GuiTest, AppendedTimesOutOfRangeAreNamedInTheStatusBar) {
  const auto log = dir / "growing.kvz";
  std::vector<Period> periods = SamplePeriods(2);
  WriteLog(log, periods);
  RunningApp run({log.string()});
  ASSERT_TRUE(run.started());
  run.Pump(200);
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), "Bereit");
  const std::string warning = "Warnung: " + log.string() +
                              ", Satz 3: Beginn oder Ende ist keine Uhrzeit (von 8:00:00 bis 24:00:01); "
                              "die Dauer zählt, wie sie im Protokoll steht";
  periods.push_back({2024, 6, "Mar", 8, 0, 0, 24, 0, 1, 1, -1});
  WriteLog(log, periods);
  EXPECT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), warning);
  periods.push_back({2024, 6, "Mar", 24, 0, 0, 8, 60, 0, 1, -1});
  periods.push_back(periods.front());
  WriteLog(log, periods);
  EXPECT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(0)), warning);
  EXPECT_TRUE(run.warnings().empty());
}

// A long log is drawn as soon as a screenful of it is read, and then
// shown whole.
TEST_F(GuiTest, LongLogShowsItsFirstScreenWhileTheRestIsRead) {
  const auto log = Log("long.kvz", 3000);
  RunningApp run({});
  CReportCanvas& text = run.text();
  size_t linesAtFirstPaint = 0;
  text.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    if (linesAtFirstPaint == 0) linesAtFirstPaint = text.Lines().Count();
    event.Skip();
  });
  ASSERT_TRUE(run.manager().OpenReport(log.string()));
  EXPECT_GT(linesAtFirstPaint, 0u);
  EXPECT_LT(linesAtFirstPaint, 3000u);
  run.Pump(100);
  EXPECT_EQ(ToUtf8(text.GetValue()), HeadlessReport(log));
  EXPECT_EQ(text.FirstVisibleLine(), 0u);
}

// A log on the command line that breaks off ends the program; the window
// that was made for it is gone, and a change of the file afterwards finds
// nothing to update.
TEST_F(GuiTest, CutLogOnCommandLineEndsTheProgramAndIsNotFollowed) {
  const auto cut = dir / "cut.kvz";
  WriteLog(cut, SamplePeriods(2), 4);
  RunningApp run({cut.string()});
  EXPECT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(run.frame(), nullptr);
  EXPECT_EQ(run.app().OnRun(), 1);
  run.Pump(100);
  WriteLog(cut, SamplePeriods(3));
  run.Pump(1200);
  EXPECT_EQ(run.warnings().size(), 1u);
}

// A live update keeps the part of the report in view, or follows the end
// when the view stood there.
TEST_F(GuiTest, LiveUpdateKeepsTheScrollPositionOrFollowsTheEnd) {
  const auto log = Log("long.kvz", 200);
  RunningApp run({log.string()});
  CReportCanvas& text = run.text();
  text.ShowPlace({100, 0});
  run.Pump(100);
  const size_t first = text.FirstVisibleLine();
  ASSERT_GT(first, 0u);
  WriteLog(log, SamplePeriods(210));
  ASSERT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  EXPECT_EQ(text.FirstVisibleLine(), first);

  text.ShowPlace({text.Lines().Count(), 0});
  run.Pump(100);
  ASSERT_TRUE(text.AtEnd());
  WriteLog(log, SamplePeriods(260));
  ASSERT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  EXPECT_TRUE(text.AtEnd());
  EXPECT_GT(text.FirstVisibleLine(), first + 50);
}

// Records appended to the open log put their lines in place of the old
// closing lines: the report already read is not copied to a larger block
// on the window's time.
TEST_F(GuiTest, AppendedLinesGoInPlaceAfterTheLinesRead) {
  const auto log = Log("long.kvz", 3000);
  RunningApp run({log.string()});
  ASSERT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log)));
  const char* const block = run.text().Lines().Utf8().data();
  for (int append = 0; append < 3; ++append) {
    AppendToLog(log, SamplePeriods(1000));
    ASSERT_TRUE(ShowsWithinTwoSeconds(run, HeadlessReport(log))) << append;
    EXPECT_EQ(run.text().Lines().Utf8().data(), block) << append;
  }
}

// A new status text is drawn with the window's next drawing: the bar does
// not draw the window at once for each text, as the reading progress sets
// one between the slices of a long log.
TEST_F(GuiTest, StatusTextIsDrawnWithTheNextDrawingNotAtOnce) {
  RunningApp run({});
  run.Pump(200);
  wxStatusBar& bar = *run.frame()->GetStatusBar();
  int paints = 0;
  bar.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  bar.SetStatusText("Lesen: 50 %", 0);
  EXPECT_EQ(paints, 0);
  run.Pump(200);
  EXPECT_GT(paints, 0);
  EXPECT_EQ(ToUtf8(bar.GetStatusText(0)), "Lesen: 50 %");
}

TEST_F(GuiTest, LockKeyIndicatorsFollowTheKeys) {
  RunningApp run({});
  run.frame()->Raise();
  run.Pump(200);
  wxStatusBar* bar = run.frame()->GetStatusBar();
  const auto panes = [&] {
    return ToUtf8(bar->GetStatusText(1) + "|" + bar->GetStatusText(2) + "|" + bar->GetStatusText(3));
  };
  const auto press = [&](wxKeyCode key) { PressLockKey(run, key); };
  const auto scrollLight = [&](bool on) { SetScrollLockLight(run, on); };
  // The virtual X server starts with every lock off.
  EXPECT_EQ(panes(), "||");
  press(WXK_CAPITAL);
  EXPECT_EQ(panes(), "CAP||");
  press(WXK_NUMLOCK);
  EXPECT_EQ(panes(), "CAP|NUM|");
  scrollLight(true);
  EXPECT_EQ(panes(), "CAP|NUM|SCRL");
  press(WXK_CAPITAL);
  EXPECT_EQ(panes(), "|NUM|SCRL");
  press(WXK_NUMLOCK);
  scrollLight(false);
  EXPECT_EQ(panes(), "||");
  // Each text fits its pane with room to spare; the last pane also holds
  // the size grip.
  const char* texts[] = {"CAP", "NUM", "SCRL"};
  for (int pane = 1; pane <= 3; ++pane) {
    wxRect rect;
    ASSERT_TRUE(bar->GetFieldRect(pane, rect));
    const int grip = pane == 3 ? bar->GetClientSize().y : 0;
    EXPECT_GE(rect.width - grip, bar->GetTextExtent(texts[pane - 1]).x + 10) << texts[pane - 1];
  }
}

// Nothing to show without an open log: Seitenansicht and Drucken wait for one.
TEST_F(GuiTest, PreviewAndPrintNeedAnOpenLog) {
  RunningApp run({});
  const auto enabled = [&](int id) {
    wxUpdateUIEvent update(id);
    update.SetEventObject(run.frame());
    run.frame()->ProcessWindowEvent(update);
    return update.GetEnabled();
  };
  EXPECT_FALSE(enabled(wxID_PREVIEW));
  EXPECT_FALSE(enabled(wxID_PRINT));
  ASSERT_TRUE(run.manager().OpenReport(wxString::FromUTF8(Log("sample.kvz").string())));
  EXPECT_TRUE(enabled(wxID_PREVIEW));
  EXPECT_TRUE(enabled(wxID_PRINT));
}

TEST_F(GuiTest, PrintPreviewShowsEveryPage) {
  RunningApp run({Log("long.kvz", 150).string()});
  std::unique_ptr<wxPrintout> printout(run.manager().Document()->View()->OnCreatePrintout());
  run.Command(wxID_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
  }
  ASSERT_NE(preview, nullptr);
  wxPrintPreviewBase* pages = nullptr;
  for (wxWindow* child : preview->GetChildren())
    if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) pages = bar->GetPrintPreview();
  ASSERT_NE(pages, nullptr);
  // 155 lines need three of the PDF's pages, 60 lines each.
  EXPECT_EQ(pages->GetMinPage(), 1);
  EXPECT_EQ(pages->GetMaxPage(), 3);
  preview->Close(true);
  run.Pump();
}

TEST_F(GuiTest, PrintToNamedPrinterHandsEveryPageToLpAndEnds) {
  const Watchdog watchdog(std::chrono::seconds(60));
  const auto log = Log("long.kvz", 150);
  const FakeSpooler lp(dir / "bin", RecordingSpooler(dir.path()));
  // Whatever a printer's name holds, it is one argument and never a command.
  const std::string printer = "Büro 2; touch pwned $(touch pwned) `touch pwned` \"'\n-x";
  RunningApp run({"--print-to", printer, log.string()});
  EXPECT_TRUE(run.warnings().empty());
  EXPECT_EQ(run.frame(), nullptr);
  EXPECT_EQ(run.app().OnRun(), 0);

  const std::vector<std::string> args = SplitAtNul(ReadFile(dir / "args"));
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], "-d");
  EXPECT_EQ(args[1], printer);
  EXPECT_EQ(std::filesystem::path(args[2]).filename(), "long.kvz.pdf");
  EXPECT_FALSE(std::filesystem::exists(args[2]));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(args[2]).parent_path()));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // The pages of "KorvZeit --pdf": every line on one of them, each page
  // numbered. How many there are is the face's business; the 154 lines of
  // 10 points never fit one A4 page.
  const std::string job = (dir / "job.pdf").string();
  const int pages = std::atoi(CommandOutput("pdfinfo '" + job + "' | sed -n 's/^Pages: *//p'").c_str());
  EXPECT_GE(pages, 2);
  const std::string text = CommandOutput("pdftotext -layout '" + job + "' -");
  EXPECT_NE(text.find("Arbeitszeiten an " + log.string()), std::string::npos);
  EXPECT_NE(text.find("Summe: 534 Stunden 34 Minuten"), std::string::npos);
  for (int page = 1; page <= pages; ++page) {
    EXPECT_NE(text.find("Seite " + std::to_string(page) + " von " + std::to_string(pages)), std::string::npos) << page;
  }
}

TEST_F(GuiTest, PrintWithoutLpWarnsAndEndsWithFailure) {
  const Watchdog watchdog(std::chrono::seconds(60));
  const auto log = Log("sample.kvz");
  std::filesystem::create_directories(dir / "nothing");
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (dir / "nothing").c_str(), 1);
  testing::internal::CaptureStderr();
  RunningApp run({"--print", log.string()});
  const std::string errors = testing::internal::GetCapturedStderr();
  setenv("PATH", oldPath.c_str(), 1);

  const std::string message =
      "Der Bericht konnte nicht gedruckt werden: Das Druckprogramm lp wurde nicht gefunden. "
      "Bitte installieren Sie CUPS (Paket cups-client).";
  ASSERT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(ToUtf8(run.warnings()[0]), message);
  EXPECT_NE(errors.find("KorvZeit: " + message + "\n"), std::string::npos);
  EXPECT_EQ(run.frame(), nullptr);
  EXPECT_EQ(run.app().OnRun(), 1);
}

TEST(Spooler, RefusalAndSilenceBecomeMessages) {
  const TempDir dir;
  const auto file = dir / "job.pdf";
  std::ofstream(file) << "%PDF-1.5\n";
  {
    const FakeSpooler lp(dir / "refusing", "echo 'lp: Error - No default destination.' >&2\nexit 1\n");
    EXPECT_EQ(ToUtf8(SpoolFile(file.string(), "").value_or("taken")),
              "Der Bericht konnte nicht gedruckt werden: Das Druckprogramm lp hat den Auftrag "
              "abgelehnt.\nlp: Error - No default destination.");
  }
  {
    const FakeSpooler lp(dir / "silent", "sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ToUtf8(SpoolFile(file.string(), "", std::chrono::milliseconds(300)).value_or("taken")),
              "Der Bericht konnte nicht gedruckt werden: Das Druckprogramm lp hat nicht "
              "rechtzeitig geantwortet; der Auftrag wurde abgebrochen.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
}

// A window as the screen shows it, saved as a PNG in out (when set).
void SaveWindowPicture(const wxWindow& window, const char* out, const char* name) {
  wxScreenDC screen;
  const wxRect rect = window.GetScreenRect();
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (out) {
    EXPECT_TRUE(shot.SaveFile(wxString(out) + "/" + name, wxBITMAP_TYPE_PNG));
  }
}

void SaveWindowPicture(RunningApp& run, const char* out, const char* name) {
  SaveWindowPicture(*run.frame(), out, name);
}

// Three years of work, a period on most days, against a target of 8:00:
// the chart sums the days to a coarser unit.
TEST_F(GuiTest, ScreenshotOfTheChartOfYears) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  static const char* const months[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  std::vector<Period> periods;
  for (int32_t year = 2022; year <= 2024; ++year) {
    for (int32_t month = 0; month < 12; ++month) {
      for (int32_t day = 1; day <= 28; day += (day % 3) + 1) {
        const int32_t end = 13 + (day + month + year) % 5;
        periods.push_back({year, day, months[month], 8, 0, 0, end, 30, 0, 1 + day % 3, -1});
      }
    }
  }
  const auto log = dir / "years.kvz";
  WriteLog(log, periods);
  RunningApp run({log.string()});
  run.SetTarget(8 * 3600);
  run.manager().Document()->View()->Pages()->SetSelection(1);
  run.frame()->SetSize(20, 20, 760, 600);
  run.Pump(1500);
  SaveWindowPicture(run, out, "korvzeit-chart-years.png");
}

TEST_F(GuiTest, Screenshot) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  // The sample log of the examples folder, as a user would open it.
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  run.frame()->SetSize(20, 20, 760, 420);
  // Every lock on, so that the status bar shows all its indicators.
  PressLockKey(run, WXK_CAPITAL);
  PressLockKey(run, WXK_NUMLOCK);
  SetScrollLockLight(run, true);
  run.Pump(800);
  EXPECT_EQ(ToUtf8(run.frame()->GetStatusBar()->GetStatusText(3)), "SCRL");
  SaveWindowPicture(run, out, "korvzeit.png");
}

// The overview of the same log per day against a target of 8:00, in the
// window as it first opens.
TEST_F(GuiTest, ScreenshotOfTheOverview) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  run.SetTarget(8 * 3600);
  run.manager().Document()->View()->Pages()->SetSelection(1);
  run.frame()->Move(20, 20);
  run.Pump(1500);
  SaveWindowPicture(run, out, "korvzeit-overview.png");
}

// The same days split by program: each bar stacks the programs, under a
// legend of them, against targets of 8:00 Monday to Thursday and 6:00 on
// Friday.
TEST_F(GuiTest, ScreenshotOfTheSplitChart) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *run.manager().Document()->View()->Overview();
  OfficeSettings office;
  office.targets = ParseWeekdayTargets("Mo-Do=8:00,Fr=6:00");
  page.SetOffice(office);
  run.manager().Document()->View()->Pages()->SetSelection(1);
  OverviewChoice choice;
  choice.splitByProgram = true;
  page.Choose(choice);
  run.frame()->SetSize(20, 20, 760, 600);
  run.Pump(1500);
  ASSERT_TRUE(page.Shown().hasSplit);
  SaveWindowPicture(*run.frame(), out, "korvzeit-split-chart.png");
}

// Seitenansicht with the same overview in front.
TEST_F(GuiTest, ScreenshotOfTheOverviewPreview) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  run.SetTarget(8 * 3600);
  run.manager().Document()->View()->Pages()->SetSelection(1);
  run.Pump(500);
  run.Command(wxID_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
  }
  ASSERT_NE(preview, nullptr);
  // A whole page in view.
  preview->SetSize(20, 10, 640, 740);
  preview->GetControlBar()->GetPrintPreview()->SetZoom(60);
  preview->GetControlBar()->SetZoomControl(60);
  run.Pump(1500);
  SaveWindowPicture(*preview, out, "korvzeit-overview-preview.png");
  preview->Close(true);
  run.Pump();
}

}  // namespace
}  // namespace korvzeit::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
