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

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What "KorvZeit ARGS" writes on standard output.
std::string BatchOutput(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  RunWithoutWindow(args, out, err, [] { return false; });
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  std::fclose(err);
  return text;
}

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
  run.manager().SetTarget(target);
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
  CTargetDialog dialog(run.frame(), std::nullopt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    dialog.Field()->SetValue(wxString::FromUTF8(c.entry));
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    std::optional<int64_t> seconds = -1;
    EXPECT_EQ(dialog.Read(seconds), c.valid);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.valid);
    if (c.valid) {
      EXPECT_EQ(seconds, c.seconds);
    }
  }
}

// A wrong entry shows its message whole, and OK and Cancel keep their
// size.
TEST_F(OverviewTest, TargetDialogFitsItsMessage) {
  RunningApp run({});
  CTargetDialog dialog(run.frame(), std::nullopt);
  dialog.Show();
  run.Pump(100);
  const int buttonHeight = dialog.FindWindow(wxID_OK)->GetSize().y;
  dialog.Field()->SetValue("8:75");
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  run.Pump(100);
  const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
  for (wxWindow* child : dialog.GetChildren()) {
    if (!child->IsShown()) continue;
    SCOPED_TRACE(ToUtf8(child->GetLabel()));
    EXPECT_TRUE(client.Contains(child->GetRect())) << child->GetRect().y << "+" << child->GetRect().height;
    EXPECT_GE(child->GetSize().y, child->GetBestSize().y);
  }
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetSize().y, buttonHeight);
  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetSize().y, buttonHeight);
  dialog.Hide();
}

TEST_F(OverviewTest, TargetIsKeptInTheSettingsFile) {
  const auto settings = dir / "Korv-Software" / "KorvZeit.ini";
  {
    RunningApp run({});
    run.manager().SetTarget(7 * 3600 + 45 * 60);
    EXPECT_NE(FileText(settings).find("[Settings]\nTarget=7:45\n"), std::string::npos) << FileText(settings);
  }
  {
    RunningApp run({KORVZEIT_SAMPLE_LOG});
    View(run).Pages()->SetSelection(1);
    EXPECT_EQ(View(run).Overview()->Command().targetSeconds, 7 * 3600 + 45 * 60);
    EXPECT_EQ(TableOnPage(*View(run).Overview()),
              SummaryTable({"--summary=day", "--target=7:45", KORVZEIT_SAMPLE_LOG}));
    run.manager().SetTarget(std::nullopt);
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
  ASSERT_EQ(rects.size(), 8u);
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
  run.manager().SetTarget(8 * 3600);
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
  run.manager().SetTarget(8 * 3600);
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
  run.manager().SetTarget(8 * 3600);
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
  run.manager().SetTarget(6 * 3600);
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
  }
  EXPECT_NE(FileText(settings).find("[Overview]\nPage=1\nGrouping=month\nFrom=2024-03-01\nTo=\nProgram=quendrix\n"),
            std::string::npos)
      << FileText(settings);
}

// The text PDF of a file, as pdftotext reads it.
std::string PdfText(const std::filesystem::path& pdf) {
  std::string text;
  if (std::FILE* pipe = popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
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

}  // namespace
}  // namespace korvzeit::test
