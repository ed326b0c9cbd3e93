// The overview page, the target and the export, as a user meets them on a
// virtual X server: every number must be the one "KorvZeit --summary",
// "--export" and "--pdf" give for the same settings.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

#include "batch_run.h"
#include "doc.h"
#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "overview_page.h"
#include "report_canvas.h"
#include "resources.h"
#include "summary_chart.h"
#include "target_dialog.h"
#include "view.h"

namespace korvzeit::test {
namespace {

// The rows of the summary table that "KorvZeit --summary ARGS" prints, each
// split into its fields, the total row last.
std::vector<std::vector<std::string>> SummaryTable(const std::vector<std::string>& args) {
  std::istringstream lines(BatchOutput(args));
  std::vector<std::vector<std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    // The table starts under its heading, the only line with "Arbeitszeit ".
    if (!inTable) {
      inTable = line.find(" Arbeitszeit") != std::string::npos;
      continue;
    }
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<std::string>> TableOnPage(const COverviewPage& page) {
  wxListCtrl* table = page.Table();
  std::vector<std::vector<std::string>> rows;
  for (int item = 0; item < table->GetItemCount(); ++item) {
    std::vector<std::string> row;
    for (int column = 0; column < table->GetColumnCount(); ++column)
      row.push_back(ToUtf8(table->GetItemText(item, column)));
    rows.push_back(row);
  }
  return rows;
}

void Pick(wxChoice* choice, int index) {
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetInt(index);
  event.SetEventObject(choice);
  choice->ProcessWindowEvent(event);
}

// The page's fields as a user sets them.
struct PageSettings {
  int grouping;  // Tag, Woche, Monat, Programm
  const char* from;
  const char* to;
  int program;  // alle, quendrix, drelox, morvak, unbekannt
  const char* target;  // "" for none
};

void SetOnPage(RunningApp& run, COverviewPage& page, const PageSettings& settings) {
  std::optional<int64_t> target;
  if (*settings.target) target = ParseTarget(settings.target);
  run.SetTarget(target);
  Pick(page.Grouping(), settings.grouping);
  page.From()->SetValue(wxString::FromUTF8(settings.from));
  page.To()->SetValue(wxString::FromUTF8(settings.to));
  Pick(page.Program(), settings.program);
  run.Pump();
}

// The same settings on the command line.
std::vector<std::string> ArgsOf(const PageSettings& settings, const std::string& log) {
  static const char* const groupings[] = {"day", "week", "month", "program"};
  static const char* const programs[] = {"", "quendrix", "drelox", "morvak", "unbekannt"};
  std::vector<std::string> args = {std::string("--summary=") + groupings[settings.grouping]};
  if (*settings.from) args.push_back(std::string("--from=") + settings.from);
  if (*settings.to) args.push_back(std::string("--to=") + settings.to);
  if (settings.program > 0) args.push_back(std::string("--program=") + programs[settings.program]);
  if (*settings.target && settings.grouping != 3) args.push_back(std::string("--target=") + settings.target);
  args.push_back(log);
  return args;
}

struct NamedSettings {
  const char* name;
  PageSettings settings;
};

const NamedSettings kSettings[] = {
    {"days without a target", {0, "", "", 0, ""}},
    {"days with a target", {0, "", "", 0, "8:00"}},
    {"weeks over a longer range with a target", {1, "2024-03-01", "2024-03-15", 0, "7:30"}},
    {"months of one program", {2, "", "", 1, "8:00"}},
    {"days of one day", {0, "2024-03-06", "2024-03-06", 0, "6:00"}},
    {"programs, where no target applies", {3, "", "", 0, "8:00"}},
    {"unknown program only", {3, "", "", 4, ""}},
};

class OverviewTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  static CKorvZeitView& View(RunningApp& run) { return *run.manager().Document()->View(); }
  // Two people's logs of different lengths.
  std::pair<std::filesystem::path, std::filesystem::path> WriteTwoLogs() const {
    WriteLog(dir / "erika.kvz", SamplePeriods(3));
    WriteLog(dir / "max.kvz", SamplePeriods(6));
    return {dir / "erika.kvz", dir / "max.kvz"};
  }
  static COverviewPage& PageInFront(RunningApp& run) {
    View(run).Pages()->SetSelection(1);
    return *View(run).Overview();
  }
  TempDir dir;
};

TEST_F(OverviewTest, PageShowsTheRowsOfTheCommandLinesSummary) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  wxNotebook& pages = *View(run).Pages();
  ASSERT_EQ(pages.GetPageCount(), 2u);
  EXPECT_EQ(ToUtf8(pages.GetPageText(0)), "Bericht");
  EXPECT_EQ(ToUtf8(pages.GetPageText(1)), "Übersicht");
  pages.SetSelection(1);
  for (const auto& [name, settings] : kSettings) {
    SCOPED_TRACE(name);
    SetOnPage(run, page, settings);
    const auto expected = SummaryTable(ArgsOf(settings, KORVZEIT_SAMPLE_LOG));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TableOnPage(page), expected);
    // The chart draws the same rows.
    ASSERT_EQ(page.Chart()->Shown().rows.size() + 1, expected.size());
    EXPECT_EQ(page.Chart()->Shown().totalSeconds, page.Shown().totalSeconds);
  }
  EXPECT_TRUE(run.warnings().empty());
}

// A date that is not one is marked and changes nothing until it is mended.
TEST_F(OverviewTest, WrongDateKeepsTheRowsShown) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  SetOnPage(run, page, {0, "2024-03-05", "", 0, ""});
  const auto shown = TableOnPage(page);
  for (const char* wrong : {"2024-13-01", "5.3.2024", "2024-03"}) {
    SCOPED_TRACE(wrong);
    page.From()->SetValue(wrong);
    EXPECT_EQ(TableOnPage(page), shown);
    EXPECT_EQ(page.Choice().filter.from, (CalendarDate{2024, 3, 5}));
  }
  page.From()->SetValue("");
  EXPECT_EQ(TableOnPage(page), SummaryTable({"--summary=day", KORVZEIT_SAMPLE_LOG}));
}

TEST_F(OverviewTest, PageFollowsTheOpenLog) {
  const auto log = dir / "live.kvz";
  WriteLog(log, SamplePeriods(3));
  RunningApp run({log.string()});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  WriteLog(log, SamplePeriods(9));
  const auto expected = SummaryTable({"--summary=day", log.string()});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (TableOnPage(page) != expected && std::chrono::steady_clock::now() < end) run.Pump(50);
  EXPECT_EQ(TableOnPage(page), expected);
}

TEST_F(OverviewTest, TargetDialogTakesOnlyHoursAndMinutes) {
  RunningApp run({});
  const struct {
    const char* entry;
    bool valid;
    std::optional<int64_t> seconds;
  } cases[] = {
      {"8:00", true, 8 * 3600},   {" 7:30 ", true, 7 * 3600 + 1800}, {"", true, std::nullopt},
      {"24:00", true, 24 * 3600}, {"24:01", false, {}},               {"8:60", false, {}},
      {"8", false, {}},           {"8:5", false, {}},                 {"acht", false, {}},
  };
  CTargetDialog dialog(run.frame(), OfficeSettings{});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    dialog.Field()->SetValue(wxString::FromUTF8(c.entry));
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    OfficeSettings read;
    read.targets = WeekdayTargets{};
    EXPECT_EQ(dialog.Read(read), c.valid);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.valid);
    if (c.valid) {
      EXPECT_EQ(read.targets, c.seconds ? std::optional(WeekdayTargets::MondayToFriday(*c.seconds)) : std::nullopt);
    }
  }
}

// A wrong entry shows its message whole, and OK and Cancel keep their
// size.
TEST_F(OverviewTest, TargetDialogFitsItsMessage) {
  RunningApp run({});
  CTargetDialog dialog(run.frame(), OfficeSettings{});
  dialog.Show();
  run.Pump(100);
  const int buttonHeight = dialog.FindWindow(wxID_OK)->GetSize().y;
  dialog.Field()->SetValue("8:75");
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  run.Pump(100);
  EXPECT_EQ(ChildrenThatDoNotFit(dialog), "");
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetSize().y, buttonHeight);
  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetSize().y, buttonHeight);
  dialog.Hide();
}

TEST_F(OverviewTest, TargetIsKeptInTheSettingsFile) {
  const auto settings = dir / "Korv-Software" / "KorvZeit.ini";
  {
    RunningApp run({});
    run.SetTarget(7 * 3600 + 45 * 60);
    EXPECT_NE(FileText(settings).find("[Settings]\nTarget=7:45\n"), std::string::npos) << FileText(settings);
  }
  {
    RunningApp run({KORVZEIT_SAMPLE_LOG});
    View(run).Pages()->SetSelection(1);
    EXPECT_EQ(View(run).Overview()->Command().targetSeconds, 7 * 3600 + 45 * 60);
    EXPECT_EQ(TableOnPage(*View(run).Overview()),
              SummaryTable({"--summary=day", "--target=7:45", KORVZEIT_SAMPLE_LOG}));
    run.SetTarget(std::nullopt);
    // A second application in one process must not draw the table's
    // header: the toolkit's header widget from the first one is gone.
    View(run).Pages()->SetSelection(0);
  }
  EXPECT_EQ(FileText(settings).find("Target"), std::string::npos) << FileText(settings);
}

// At the size the window opens with, no label or field of the overview
// lies over another, and all are in sight.
TEST_F(OverviewTest, FieldsAllStandApartAtTheDefaultSize) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  run.frame()->Show();
  run.Pump(300);
  std::vector<wxRect> rects;
  for (wxWindow* child : page.GetChildren()) {
    if (child == page.Table() || child == reinterpret_cast<wxWindow*>(page.Chart())) continue;
    rects.push_back(child->GetRect());
    EXPECT_LE(child->GetRect().GetRight(), page.GetClientSize().x) << ToUtf8(child->GetLabel());
  }
  ASSERT_EQ(rects.size(), 10u);
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Intersects(rects[j])) << i << " " << j;
}

// In a date field the editing keys act on the field, not on the report.
TEST_F(OverviewTest, DateFieldOwnsSelectAllAndCopy) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  run.frame()->Show();
  run.frame()->Raise();
  page.From()->ChangeValue("2024-03-05");
  page.From()->SetFocus();
  run.Pump(200);
  ASSERT_EQ(wxWindow::FindFocus(), page.From());
  run.Command(wxID_SELECTALL);
  EXPECT_EQ(ToUtf8(page.From()->GetStringSelection()), "2024-03-05");
  EXPECT_FALSE(run.text().HasSelection());
}

// Five years of weekdays owing a target are too many days for the chart's
// width: it shows months and says so, and the bar under the pointer tells
// its values.
TEST_F(OverviewTest, ChartOfYearsShowsMonthsAndTheValuesUnderThePointer) {
  const auto log = dir / "years.kvz";
  // Monday 2020-01-06, 4:00, and a day in December 2024.
  WriteLog(log, {{2020, 6, "Jan", 8, 0, 0, 12, 0, 0, 1, -1}, {2024, 12, "Dez", 9, 0, 0, 17, 30, 0, 2, -1}});
  RunningApp run({log.string()});
  run.SetTarget(8 * 3600);
  View(run).Pages()->SetSelection(1);
  run.frame()->SetSize(20, 20, 760, 600);
  run.frame()->Show();
  run.Pump(300);
  CSummaryChart& chart = *View(run).Overview()->Chart();
  const ChartLayout& layout = chart.Layout();
  EXPECT_EQ(layout.note, "Zu viele Tage für die Breite: je Monat gezeigt");
  ASSERT_EQ(layout.bars.size(), 60u);
  ASSERT_EQ(layout.bars.front().key, "2020-01");

  // The pointer over the first bar: January 2020 owes its 20 weekdays from
  // the 6th.
  const ChartBar& january = layout.bars.front();
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition(chart.AreaOrigin() +
                     wxPoint(static_cast<int>(january.left + january.width / 2), static_cast<int>(layout.ticks.front().y) - 2));
  motion.SetEventObject(&chart);
  chart.ProcessWindowEvent(motion);
  EXPECT_EQ(ToUtf8(chart.GetToolTipText()), "2020-01\nIst: 4:00\nSoll: 160:00\nSaldo: -156:00");
  // Left of the bars, over the scale, nothing.
  motion.SetPosition(chart.AreaOrigin() - wxPoint(3, -10));
  chart.ProcessWindowEvent(motion);
  EXPECT_EQ(ToUtf8(chart.GetToolTipText()), "");
}

// A live update keeps the table where it was and the row selected.
TEST_F(OverviewTest, LiveUpdateKeepsTheTablesPlaceAndSelection) {
  const auto log = dir / "live.kvz";
  WriteLog(log, SamplePeriods(300));
  RunningApp run({log.string()});
  // A row for every working day from January to March.
  run.SetTarget(8 * 3600);
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  run.frame()->Show();
  run.Pump(200);
  wxListCtrl& table = *page.Table();
  ASSERT_GT(table.GetItemCount(), 40);
  table.SetItemState(30, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  table.EnsureVisible(40);
  run.Pump(100);
  const long top = table.GetTopItem();
  ASSERT_GT(top, 0);
  WriteLog(log, SamplePeriods(330));
  const auto expected = SummaryTable({"--summary=day", "--target=8:00", log.string()});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (TableOnPage(page) != expected && std::chrono::steady_clock::now() < end) run.Pump(50);
  ASSERT_EQ(TableOnPage(page), expected);
  EXPECT_EQ(table.GetTopItem(), top);
  EXPECT_EQ(table.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 30);
}

// A log too long to be summed at once has its rows made off the window's
// loop: they are those of the command line, for the target set while they
// were made, and an append keeps the table's place and selection.
TEST_F(OverviewTest, LongLogsRowsAreMadeAsideAndKeepTheTablesPlaceOverAnUpdate) {
  const auto log = dir / "long.kvz";
  WriteLog(log, SamplePeriods(3000));
  RunningApp run({log.string()});
  COverviewPage& page = PageInFront(run);
  run.frame()->Show();
  ASSERT_TRUE(page.Summing());
  run.SetTarget(8 * 3600);
  const auto summed = [&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (page.Summing() && std::chrono::steady_clock::now() < end) run.Pump(20);
    return !page.Summing();
  };
  ASSERT_TRUE(summed());
  ASSERT_EQ(TableOnPage(page), SummaryTable({"--summary=day", "--target=8:00", log.string()}));

  // The target changed while the rows are made from the appended records.
  wxListCtrl& table = *page.Table();
  table.SetItemState(30, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  table.EnsureVisible(40);
  run.Pump(100);
  const long top = table.GetTopItem();
  ASSERT_GT(top, 0);
  AppendToLog(log, {{2024, 15, "Mrz", 8, 0, 0, 9, 0, 0, 1, -1}});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!page.Summing() && std::chrono::steady_clock::now() < end) run.Pump(5);
  run.SetTarget(6 * 3600);
  ASSERT_TRUE(summed());
  EXPECT_EQ(TableOnPage(page), SummaryTable({"--summary=day", "--target=6:00", log.string()}));
  EXPECT_EQ(table.GetTopItem(), top);
  EXPECT_EQ(table.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 30);
}

// With the page in front a long log's report and sums are read at the same
// time, a slice of each in turn: the window is drawn between them, not
// only once both are done.
TEST_F(OverviewTest, PageIsDrawnWhileTheReportAndTheSumsAreRead) {
  const auto log = dir / "long.kvz";
  WriteLog(log, SamplePeriods(100000));
  RunningApp run({});
  CKorvZeitView& view = View(run);
  ASSERT_TRUE(run.manager().OpenReport(log.string()));
  COverviewPage& page = PageInFront(run);
  bool drawnWhileRead = false;
  page.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    drawnWhileRead = drawnWhileRead || (view.IsReading() && page.Summing());
    event.Skip();
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!drawnWhileRead && (view.IsReading() || page.Summing()) && std::chrono::steady_clock::now() < end)
    run.Pump(20);
  EXPECT_TRUE(drawnWhileRead);
}

// The page in front and the overview's fields are noted when the window
// closes.
TEST_F(OverviewTest, PageInFrontAndItsFieldsAreKeptInTheSettingsFile) {
  const auto settings = dir / "Korv-Software" / "KorvZeit.ini";
  {
    RunningApp run({KORVZEIT_SAMPLE_LOG});
    View(run).Pages()->SetSelection(1);
    SetOnPage(run, *View(run).Overview(), {2, "2024-03-01", "", 1, ""});
    Pick(View(run).Overview()->Split(), 1);
  }
  EXPECT_NE(FileText(settings).find(
                "[Overview]\nPage=1\nGrouping=month\nFrom=2024-03-01\nTo=\nProgram=quendrix\nSplit=program\n"),
            std::string::npos)
      << FileText(settings);
}

TEST_F(OverviewTest, ExportWritesWhatTheCommandLineWrites) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  CKorvZeitView& view = View(run);
  const PageSettings overview = {1, "2024-03-01", "2024-03-10", 1, "8:00"};
  SetOnPage(run, *view.Overview(), overview);
  const struct {
    const char* name;
    int page;
    std::vector<std::string> args;  // without the format and the log
  } pages[] = {
      {"report", 0, {}},
      {"overview", 1, {"--summary=week", "--from=2024-03-01", "--to=2024-03-10", "--program=quendrix",
                       "--target=8:00"}},
  };
  for (const auto& p : pages) {
    view.Pages()->SetSelection(static_cast<size_t>(p.page));
    for (const auto& [format, kind] : {std::pair{"csv", ExportKind::kCsv}, std::pair{"json", ExportKind::kJson}}) {
      SCOPED_TRACE(std::string(p.name) + " as " + format);
      const auto file = dir / (std::string(p.name) + "." + format);
      ASSERT_TRUE(view.ExportTo(file.string(), kind));
      std::vector<std::string> args = p.args;
      args.insert(args.begin(), std::string("--export=") + format);
      args.push_back(KORVZEIT_SAMPLE_LOG);
      const std::string expected = BatchOutput(args);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(FileText(file), expected);
    }
    SCOPED_TRACE(std::string(p.name) + " as pdf");
    const auto file = dir / (std::string(p.name) + ".pdf");
    const auto reference = dir / (std::string(p.name) + "-reference.pdf");
    ASSERT_TRUE(view.ExportTo(file.string(), ExportKind::kPdf));
    std::vector<std::string> args = p.args;
    args.insert(args.begin(), "--pdf=" + reference.string());
    args.push_back(KORVZEIT_SAMPLE_LOG);
    BatchOutput(args);
    const std::string text = PdfText(file);
    EXPECT_NE(text.find(p.page == 0 ? "2024" : "2024-W10"), std::string::npos) << text;
    EXPECT_EQ(text, PdfText(reference));
  }
  EXPECT_TRUE(run.warnings().empty());
}

TEST_F(OverviewTest, FailedExportWarnsAndLeavesNothing) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  CKorvZeitView& view = View(run);
  const auto folder = dir / "exports";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "plain") << "a file, not a folder";
  const std::filesystem::path places[] = {folder / "missing" / "out", folder / "plain" / "out"};
  for (const auto& place : places) {
    for (const auto& [extension, kind] : {std::pair{".csv", ExportKind::kCsv}, std::pair{".json", ExportKind::kJson},
                                          std::pair{".pdf", ExportKind::kPdf}}) {
      const std::string target = place.string() + extension;
      SCOPED_TRACE(target);
      const std::size_t before = run.warnings().size();
      EXPECT_FALSE(view.ExportTo(target, kind));
      ASSERT_EQ(run.warnings().size(), before + 1);
      EXPECT_EQ(ToUtf8(run.warnings().back()).rfind("Der Export nach " + target + " ist fehlgeschlagen: ", 0), 0u)
          << ToUtf8(run.warnings().back());
    }
  }
  // Nothing but the file made for the test is left in the folder.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"plain"}));
}

TEST_F(OverviewTest, ExportOffersTheThreeFormatsAndNeedsALog) {
  EXPECT_EQ(ToUtf8(Text(text::kExportFilter)),
            "CSV-Dateien (*.csv)|*.csv|JSON-Dateien (*.json)|*.json|PDF-Dateien (*.pdf)|*.pdf");
  RunningApp run({});
  wxUpdateUIEvent update(ID_FILE_EXPORT);
  View(run).ProcessEvent(update);
  EXPECT_FALSE(update.GetEnabled());
  run.manager().OpenReport(KORVZEIT_SAMPLE_LOG);
  wxUpdateUIEvent after(ID_FILE_EXPORT);
  View(run).ProcessEvent(after);
  EXPECT_TRUE(after.GetEnabled());
}


// With the overview in front, a file dropped on it opens, and Suchen
// brings the report to the front with the place found.
TEST_F(OverviewTest, OverviewInFrontTakesDropsAndFindShowsTheReport) {
  const auto first = dir / "first.kvz";
  const auto dropped = dir / "dropped.kvz";
  WriteLog(first, SamplePeriods(3));
  WriteLog(dropped, SamplePeriods(6));
  RunningApp run({first.string()});
  CKorvZeitView& view = View(run);
  view.Pages()->SetSelection(1);
  auto* target = dynamic_cast<wxFileDropTarget*>(view.Overview()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  wxArrayString files;
  files.Add(dropped.string());
  EXPECT_TRUE(target->OnDropFiles(40, 40, files));
  run.Pump();
  EXPECT_EQ(ToUtf8(run.text().GetValue()), HeadlessReport(dropped));
  EXPECT_EQ(TableOnPage(*view.Overview()), SummaryTable({"--summary=day", dropped.string()}));
  EXPECT_EQ(view.Pages()->GetSelection(), 1);
  EXPECT_TRUE(view.FindNext("morvak"));
  EXPECT_EQ(view.Pages()->GetSelection(), 0);
  EXPECT_EQ(ToUtf8(run.text().GetStringSelection()), "morvak");
  EXPECT_TRUE(run.warnings().empty());
}


// The heading and rows of the table that "KorvZeit --summary ARGS" prints,
// each split into its cells where two or more spaces part them (a note
// holds single spaces), the total row last.
std::vector<std::vector<std::string>> SummaryCells(const std::vector<std::string>& args) {
  std::istringstream lines(BatchOutput(args));
  std::vector<std::vector<std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    inTable = inTable || line.find(" Arbeitszeit") != std::string::npos;
    if (!inTable || line.empty()) continue;
    std::vector<std::string> row;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t end = line.find("  ", at);
      row.push_back(line.substr(at, end - at));
      if (end == std::string::npos) break;
      at = line.find_first_not_of(' ', end);
    }
    rows.push_back(row);
  }
  return rows;
}

// The page's table as cells, its column headings first; a row without a
// note ends at its last number, as the text's line does.
std::vector<std::vector<std::string>> CellsOnPage(const COverviewPage& page) {
  wxListCtrl* table = page.Table();
  std::vector<std::string> heading;
  for (int column = 0; column < table->GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    table->GetColumn(column, item);
    heading.push_back(ToUtf8(item.GetText()));
  }
  std::vector<std::vector<std::string>> rows = {heading};
  for (auto& row : TableOnPage(page)) {
    while (!row.empty() && row.back().empty()) row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

struct OfficeCase {
  const char* name;
  PageSettings page;
  const char* weekdayTargets;  // "" for none
  const char* holidays;        // "" for none
  const char* absences;        // the file's text, "" for no file
  const char* balanceStart;    // "" for none
};

const OfficeCase kOfficeCases[] = {
    {"days with a holiday, absences and a start balance", {0, "2024-03-01", "2024-03-12", 0, "8:00"}, "", "BE",
     "2024-03-06 Urlaub halb\n2024-03-11..2024-03-12 Krank\n", "-1:30"},
    {"weeks with targets per weekday and holidays", {1, "2024-02-26", "2024-03-31", 0, ""}, "Mo-Do=8:00,Fr=6:00",
     "BY", "", ""},
    {"days of one program with an absence and no target", {0, "", "", 1, ""}, "", "", "2024-03-05 Gleittag\n", ""},
    {"months with a start balance only", {2, "", "", 0, "7:00"}, "", "", "", "2:30"},
    {"programs with holidays: no target, no notes", {3, "", "", 0, "8:00"}, "", "HH", "", ""},
};

// The notes and the account ("Konto") stand in the page's table as in the
// text of the command line with the same office settings: the same
// columns under the same headings, the same cells.
TEST_F(OverviewTest, TableShowsNotesAndTheAccountAsTheCommandLine) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  for (const OfficeCase& c : kOfficeCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = ArgsOf(c.page, KORVZEIT_SAMPLE_LOG);
    OfficeSettings office;
    if (*c.weekdayTargets) {
      office.targets = ParseWeekdayTargets(c.weekdayTargets);
      if (c.page.grouping != 3) args.insert(args.begin(), std::string("--target=") + c.weekdayTargets);
    }
    // The program rows count no days: the command line takes no holidays
    // for them.
    if (*c.holidays) {
      office.holidays = RegionOfCode(c.holidays);
      if (c.page.grouping != 3) args.insert(args.begin(), std::string("--holidays=") + c.holidays);
    }
    if (*c.absences) {
      const auto file = dir / "abwesend.txt";
      std::ofstream(file) << c.absences;
      office.absencesPath = file.string();
      args.insert(args.begin(), "--absences=" + file.string());
    }
    if (*c.balanceStart) {
      office.balanceStart = ParseBalance(c.balanceStart);
      args.insert(args.begin(), std::string("--balance-start=") + c.balanceStart);
    }
    // The page's own target first, then the account of Ansicht > Sollzeit
    // with it.
    SetOnPage(run, page, c.page);
    if (!office.targets && *c.page.target) office.targets = WeekdayTargets::MondayToFriday(*ParseTarget(c.page.target));
    run.manager().SetOffice(office);
    run.Pump();
    const auto expected = SummaryCells(args);
    ASSERT_GT(expected.size(), 2u);
    EXPECT_EQ(CellsOnPage(page), expected);
  }
  EXPECT_TRUE(run.warnings().empty());
}

// An absences file with a wrong line is named with its line in the status
// bar; the page sums without absences.
TEST_F(OverviewTest, MalformedAbsencesFileIsToldAndLeftOut) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  const auto file = dir / "abwesend.txt";
  std::ofstream(file) << "2024-03-05 Urlaub\n2024-03-32 Krank\n";
  SetOnPage(run, page, {0, "", "", 0, "8:00"});
  OfficeSettings office;
  office.targets = WeekdayTargets::MondayToFriday(8 * 3600);
  office.absencesPath = file.string();
  run.manager().SetOffice(office);
  run.Pump();
  const std::string told = run.frame()->GetStatusBar()->GetStatusText().utf8_string();
  EXPECT_NE(told.find(file.string()), std::string::npos) << told;
  EXPECT_NE(told.find("Zeile 2"), std::string::npos) << told;
  // The account stays (an absences file was chosen), without absences.
  EXPECT_EQ(CellsOnPage(page),
            SummaryCells({"--summary=day", "--target=8:00", "--balance-start=0:00", KORVZEIT_SAMPLE_LOG}));
}

// "Aufteilung: nach Programm" gives the table the text's columns of
// --split=program, and the chart stacks the programs in each bar under a
// legend of the programs, in the PDF's colours.
TEST_F(OverviewTest, SplitByProgramShowsTheCommandLinesColumnsAndStacksTheBars) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  COverviewPage& page = *View(run).Overview();
  View(run).Pages()->SetSelection(1);
  Pick(page.Split(), 1);
  for (const auto& [name, settings] : kSettings) {
    SCOPED_TRACE(name);
    SetOnPage(run, page, settings);
    std::vector<std::string> args = ArgsOf(settings, KORVZEIT_SAMPLE_LOG);
    // The program rows take no split.
    if (settings.grouping != 3) args.insert(args.begin(), "--split=program");
    const auto expected = SummaryCells(args);
    ASSERT_GT(expected.size(), 2u);
    EXPECT_EQ(CellsOnPage(page), expected);
    EXPECT_EQ(page.Split()->IsEnabled(), settings.grouping != 3);

    const Summary& shown = page.Chart()->Shown();
    std::vector<std::string> legend;
    for (const BarPart& part : page.Chart()->Layout().parts) legend.push_back(part.label);
    const auto programs = SplitProgramNames();
    EXPECT_EQ(legend, settings.grouping == 3 ? std::vector<std::string>{"Ist"}
                                             : std::vector<std::string>(programs.begin(), programs.end()));
    for (const ChartBar& bar : page.Chart()->Layout().bars) {
      int64_t stacked = 0;
      for (int64_t part : bar.partSeconds) stacked += part;
      EXPECT_EQ(stacked, bar.seconds) << bar.key;
    }
    EXPECT_EQ(shown.hasSplit, settings.grouping != 3);
  }
  // Back to no split: the text without --split.
  Pick(page.Split(), 0);
  SetOnPage(run, page, {0, "", "", 0, "8:00"});
  EXPECT_EQ(CellsOnPage(page), SummaryCells({"--summary=day", "--target=8:00", KORVZEIT_SAMPLE_LOG}));
  EXPECT_TRUE(run.warnings().empty());
}

wxArrayString Paths(const std::vector<std::filesystem::path>& paths) {
  wxArrayString array;
  for (const auto& path : paths) array.Add(path.string());
  return array;
}

// Datei > Hinzufügen reads a second log with the first as one set, as the
// command line reads several files: the report shows both reports, the
// overview groups by file as --summary=file, and a log of the set that
// grows is read again.
TEST_F(OverviewTest, AddedLogIsReadWithTheFirstAsTheCommandLineReadsBoth) {
  const auto [first, second] = WriteTwoLogs();
  RunningApp run({first.string()});
  CKorvZeitView& view = View(run);
  COverviewPage& page = *view.Overview();
  view.Pages()->SetSelection(1);
  const wxArrayString added = Paths({second});
  EXPECT_TRUE(run.manager().AddReports(added));
  const auto settle = [&](const auto& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < end) run.Pump(50);
  };
  settle([&] { return !view.IsReading() && !page.Summing(); });
  EXPECT_EQ(view.ShownLogs().size(), 2u);
  EXPECT_EQ(ToUtf8(run.text().GetValue()), BatchOutput({"--report", first.string(), second.string()}));
  // Grouped by file ("Datei"), each person's row owes the target.
  SetOnPage(run, page, {4, "", "", 0, "8:00"});
  EXPECT_EQ(ToUtf8(page.Grouping()->GetStringSelection()), "Datei");
  EXPECT_EQ(CellsOnPage(page), SummaryCells({"--summary=file", "--target=8:00", first.string(), second.string()}));
  SetOnPage(run, page, {0, "", "", 0, ""});
  EXPECT_EQ(CellsOnPage(page), SummaryCells({"--summary=day", first.string(), second.string()}));

  // Either log grows: both pages follow it. The last one's records are
  // read on at the report's end, in the lines shown; a change to the first
  // reads the set anew.
  for (const auto& [grown, count, readOn] : {std::tuple{second, 12, true}, std::tuple{first, 9, false}}) {
    SCOPED_TRACE(grown.filename().string());
    const ReportLines* shown = &view.Lines();
    WriteLog(grown, SamplePeriods(count));
    const auto report = BatchOutput({"--report", first.string(), second.string()});
    const auto table = SummaryCells({"--summary=day", first.string(), second.string()});
    settle([&] { return ToUtf8(run.text().GetValue()) == report && CellsOnPage(page) == table; });
    EXPECT_EQ(ToUtf8(run.text().GetValue()), report);
    EXPECT_EQ(CellsOnPage(page), table);
    EXPECT_EQ(&view.Lines() == shown, readOn);
  }

  // A log of the set added again is not read twice; opening another log
  // leaves the set.
  EXPECT_TRUE(run.manager().AddReports(added));
  EXPECT_EQ(view.ShownLogs().size(), 2u);
  EXPECT_TRUE(run.manager().OpenReport(first.string()));
  EXPECT_EQ(view.ShownLogs().size(), 1u);
  EXPECT_EQ(ToUtf8(run.text().GetValue()), HeadlessReport(first));
  EXPECT_TRUE(run.warnings().empty());
}

// A log of the set that cannot be read is told, and the others are read
// as the command line reads them; the overview sums those (the command
// line withdraws a summary with a file missing).
TEST_F(OverviewTest, UnreadableLogOfTheSetIsToldAndTheOthersRead) {
  const auto [first, second] = WriteTwoLogs();
  const auto missing = dir / "fehlt.kvz";
  RunningApp run({first.string()});
  CKorvZeitView& view = View(run);
  view.Pages()->SetSelection(1);
  EXPECT_FALSE(run.manager().AddReports(Paths({missing, second})));
  while (view.IsReading() || view.Overview()->Summing()) run.Pump(20);
  ASSERT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(ToUtf8(run.warnings()[0]), "Fehler beim Öffnen von " + missing.string() + " [2]\nDatei nicht gefunden.");
  EXPECT_EQ(ToUtf8(run.text().GetValue()), BatchOutput({"--report", first.string(), missing.string(), second.string()}));
  EXPECT_EQ(CellsOnPage(*view.Overview()),
            SummaryCells({"--summary=day", first.string(), second.string()}));
}

// Into an empty window the first log added opens as the document.
TEST_F(OverviewTest, AddingToAnEmptyWindowOpensTheFirstLog) {
  const auto [first, second] = WriteTwoLogs();
  RunningApp run({});
  EXPECT_TRUE(run.manager().AddReports(Paths({first, second})));
  while (View(run).IsReading()) run.Pump(20);
  EXPECT_EQ(ToUtf8(run.Title()), "erika.kvz - KorvZeit");
  EXPECT_EQ(ToUtf8(run.text().GetValue()), BatchOutput({"--report", first.string(), second.string()}));
}

}  // namespace
}  // namespace korvzeit::test
