// The desktop program as a user meets it, on a virtual X server.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/generic/printps.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

#include "app.h"
#include "doc.h"
#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "view.h"

namespace korvzeit::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
  EXPECT_EQ(ToUtf8(tools->GetToolShortHelp(wxID_NEW)), "Neu");
  EXPECT_EQ(ToUtf8(tools->GetToolShortHelp(wxID_PRINT)), "Drucken");
}

TEST_F(GuiTest, FileOnCommandLineThatFailsWarnsAndEndsTheProgram) {
  const auto missing = dir / "missing.kvz";
  RunningApp run({missing.string()});
  ASSERT_EQ(run.warnings().size(), 1u);
  EXPECT_EQ(ToUtf8(run.warnings()[0]), "Fehler beim Öffnen von " + missing.string() + " [2]");
  EXPECT_EQ(run.frame(), nullptr);
  EXPECT_EQ(run.app().OnRun(), 1);
  run.Pump();
  for (wxWindow* window : wxTopLevelWindows) EXPECT_TRUE(window->IsBeingDeleted());
}

TEST_F(GuiTest, LaterFailureKeepsTitleAndShowsPartialReport) {
  const auto good = Log("good.kvz");
  const auto cut = dir / "cut.kvz";
  WriteLog(cut, SamplePeriods(2), 4);  // claims three periods, holds two
  RunningApp run({good.string()});
  EXPECT_FALSE(run.manager().OpenReport(cut.string()));
  ASSERT_EQ(run.warnings().size(), 1u);
  EXPECT_TRUE(run.warnings()[0].StartsWith("Fehler beim Lesen von " + cut.string() + " ["));
  EXPECT_EQ(ToUtf8(run.text().GetValue()),
            "Arbeitszeiten an " + cut.string() + "\n\n"
            "2024   5.Jan   quendrix   von  8: 5 bis 12:30   =   4:25: 0\n"
            "2024  12.Feb   drelox     von 13: 0 bis 17:45   =   4:45:30\n");
  EXPECT_EQ(ToUtf8(run.Title()), "good.kvz - KorvZeit");
  EXPECT_EQ(run.manager().Settings().recent.Files().size(), 1u);
}

TEST_F(GuiTest, SettingsFileHoldsNewestFourAndDropsFailingRecentFile) {
  std::vector<std::filesystem::path> logs;
  for (const char* name : {"a.kvz", "b.kvz", "c.kvz", "d.kvz", "e.kvz"}) logs.push_back(Log(name));
  {
    RunningApp run({});
    for (const auto& log : logs) ASSERT_TRUE(run.manager().OpenReport(log.string()));
    EXPECT_EQ(ReadFile(SettingsFile()),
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
  EXPECT_EQ(ReadFile(SettingsFile()),
            "[Recent File List]\n"
            "File1=" + logs[4].string() + "\n"
            "File2=" + logs[2].string() + "\n"
            "File3=" + logs[1].string() + "\n");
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
  const wxString before = run.text().GetValue();
  run.frame()->Raise();
  run.text().SetFocus();
  run.text().SetInsertionPoint(0);
  run.Pump(200);
  wxUIActionSimulator keys;
  keys.Text("xyz");
  keys.Char(WXK_DELETE);
  keys.Char(WXK_RETURN);
  run.Pump(300);
  EXPECT_EQ(run.text().GetValue(), before);
  EXPECT_FALSE(run.text().IsEditable());

  run.Command(wxID_SELECTALL);
  run.Command(wxID_COPY);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject data;
  EXPECT_TRUE(wxTheClipboard->GetData(data));
  wxTheClipboard->Close();
  EXPECT_EQ(ToUtf8(data.GetText()), HeadlessReport(log));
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
  // 155 lines of 10-point text on half-inch margins need three pages.
  EXPECT_EQ(pages->GetMinPage(), 1);
  EXPECT_EQ(pages->GetMaxPage(), 3);
  preview->Close(true);
  run.Pump();
}

TEST_F(GuiTest, PrintingToPostScriptFileWritesEveryPage) {
  const auto log = Log("long.kvz", 150);
  RunningApp run({log.string()});
  const auto ps = dir / "report.ps";
  wxPrintDialogData data;
  data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
  data.GetPrintData().SetFilename(ps.string());
  data.SetFromPage(1);
  data.SetToPage(9999);
  std::unique_ptr<wxPrintout> printout(run.manager().Document()->View()->OnCreatePrintout());
  wxPostScriptPrinter printer(&data);
  ASSERT_TRUE(printer.Print(run.frame(), printout.get(), false));
  const std::string text = ReadFile(ps);
  // Three pages and no fourth.
  EXPECT_NE(text.find("%%Page: 3"), std::string::npos);
  EXPECT_EQ(text.find("%%Page: 4"), std::string::npos);
  EXPECT_NE(text.find("(Arbeitszeiten an " + log.string() + ")"), std::string::npos);
  EXPECT_NE(text.find("(Summe: 534 Stunden 34 Minuten)"), std::string::npos);
}

TEST_F(GuiTest, Screenshot) {
  const char* out = std::getenv("KORVZEIT_SCREENSHOT_DIR");
  // The sample log of the examples folder, as a user would open it.
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  run.frame()->SetSize(20, 20, 760, 420);
  run.Pump(800);
  wxScreenDC screen;
  const wxRect rect = run.frame()->GetScreenRect();
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  wxImage::AddHandler(new wxPNGHandler);
  if (out) {
    EXPECT_TRUE(shot.SaveFile(wxString(out) + "/korvzeit.png", wxBITMAP_TYPE_PNG));
  }
}

}  // namespace
}  // namespace korvzeit::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
