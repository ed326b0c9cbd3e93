// Seitenansicht and Drucken as a user meets them on a virtual X server:
// they print the page in front, on the pages "KorvZeit --pdf" writes for
// the same settings, each with its heading and "Seite n von m".
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <sstream>

#include "batch_run.h"
#include "cairo_printout.h"
#include "doc.h"
#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "overview_page.h"
#include "view.h"

namespace korvzeit::test {
namespace {

// The pages' texts of a PDF, as pdftotext reads them.
std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf) {
  std::vector<std::string> pages;
  std::istringstream text(CommandOutput("pdftotext '" + pdf.string() + "' -"));
  for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
  return pages;
}

// "KorvZeit ARGS" run as from a terminal; its exit status.
int RunKorvZeit(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = RunWithoutWindow(args, out, err, [] { return false; });
  std::fclose(out);
  std::fclose(err);
  return status;
}

// The printout's pages drawn into a PDF, as the printer gets them.
std::filesystem::path PrintoutAsPdf(const CCairoPrintout& printout, const std::filesystem::path& pdf) {
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595.28, 841.89);
  cairo_t* cr = cairo_create(surface);
  for (int page = 1; page <= printout.PageCount(); ++page) {
    printout.DrawPage(cr, page);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

// A year of work, a period on most days.
std::vector<Period> YearOfWork() {
  static const char* const months[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  std::vector<Period> periods;
  for (int32_t month = 0; month < 12; ++month) {
    for (int32_t day = 1; day <= 28; day += (day % 3) + 1) {
      periods.push_back({2024, day, months[month], 8, 0, 0, 13 + (day + month) % 5, 30, 0, 1 + day % 3, -1});
    }
  }
  return periods;
}

wxPreviewFrame* OpenPreview() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame && !frame->IsBeingDeleted()) return frame;
  }
  return nullptr;
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    WriteLog(log, YearOfWork());
  }
  static CKorvZeitView& View(RunningApp& run) { return *run.manager().Document()->View(); }
  // Seitenansicht: its frame and the preview in it.
  static wxPrintPreviewBase& Preview(RunningApp& run) {
    run.Command(wxID_PREVIEW);
    wxPreviewFrame* frame = OpenPreview();
    if (!frame) throw std::runtime_error("no preview");
    return *frame->GetControlBar()->GetPrintPreview();
  }
  // The preview's pages equal those of "KorvZeit --pdf ARGS", and each
  // has the heading and "Seite n von m".
  void ExpectPagesOf(wxPrintPreviewBase& preview, std::vector<std::string> args) {
    const auto pdf = dir / "command.pdf";
    args.insert(args.begin(), "--pdf=" + pdf.string());
    ASSERT_EQ(RunKorvZeit(args), 0);
    const std::vector<std::string> expected = PdfPageTexts(pdf);
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(preview.GetMinPage(), 1);
    EXPECT_EQ(preview.GetMaxPage(), static_cast<int>(expected.size()));
    for (wxPrintout* printout : {preview.GetPrintout(), preview.GetPrintoutForPrinting()}) {
      const auto* pages = dynamic_cast<const CCairoPrintout*>(printout);
      ASSERT_NE(pages, nullptr);
      const std::vector<std::string> shown = PdfPageTexts(PrintoutAsPdf(*pages, dir / "printout.pdf"));
      ASSERT_EQ(shown.size(), expected.size());
      for (size_t page = 0; page < shown.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(shown[page], expected[page]);
        EXPECT_EQ(shown[page].rfind("KorvZeit: " + log.string() + "\n", 0), 0u);
        const std::string foot = "Seite " + std::to_string(page + 1) + " von " + std::to_string(shown.size());
        EXPECT_NE(shown[page].find(foot), std::string::npos);
      }
    }
  }
  TempDir dir;
  const std::filesystem::path log = dir / "year.kvz";
};

TEST_F(PrintPreviewTest, OverviewInFrontIsPreviewedAsItsPdf) {
  RunningApp run({log.string()});
  run.SetTarget(8 * 3600);
  View(run).Pages()->SetSelection(1);
  OverviewChoice choice;
  choice.filter.from = CalendarDate{2024, 2, 1};
  choice.filter.to = CalendarDate{2024, 11, 30};
  View(run).Overview()->Choose(choice);
  run.Pump(300);
  ExpectPagesOf(Preview(run), {"--summary=day", "--target=8:00", "--from=2024-02-01", "--to=2024-11-30", log.string()});
  OpenPreview()->Close(true);
  run.Pump();
}

TEST_F(PrintPreviewTest, ReportInFrontIsPreviewedAsItsPdf) {
  RunningApp run({log.string()});
  ExpectPagesOf(Preview(run), {log.string()});
  OpenPreview()->Close(true);
  run.Pump();
}

// A log that fails to open leaves the report shown, and its print-out,
// as they were.
TEST_F(PrintPreviewTest, FailedOpenLeavesThePrintoutOfTheReportShown) {
  RunningApp run({log.string()});
  EXPECT_FALSE(run.manager().OpenReport(wxString::FromUTF8((dir / "missing.kvz").string())));
  ExpectPagesOf(Preview(run), {log.string()});
  OpenPreview()->Close(true);
  run.Pump();
}

// The page as the preview draws it: the heading under the top margin, the
// page number above the bottom one, nothing in the margins.
TEST_F(PrintPreviewTest, PageIsDrawnOnThePreviewsPictureWhereThePdfHasIt) {
  RunningApp run({log.string()});
  wxPrintout& printout = *Preview(run).GetPrintout();
  wxBitmap picture(595, 842);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    ASSERT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
  }
  const wxImage image = picture.ConvertToImage();
  const auto inked = [&](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.GetWidth(); ++x) count += image.GetRed(x, y) < 128 ? 1 : 0;
    return count;
  };
  EXPECT_EQ(inked(0, 40), 0);
  EXPECT_GT(inked(42, 56), 100);  // "KorvZeit: ..." at 42.5 points
  EXPECT_GT(inked(787, 799), 20);  // "Seite 1 von n" 12 points above the margin
  EXPECT_EQ(inked(802, 842), 0);
  OpenPreview()->Close(true);
  run.Pump();
}

// The overview of sixty years per day has a thousand pages, the report of
// a million records some 17,000.
TEST_F(PrintPreviewTest, PageFieldShowsTheLastPagesNumberWhole) {
  static const char* const months[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  std::vector<Period> periods;
  for (int32_t year = 1962; year <= 2023; ++year)
    for (int32_t month = 0; month < 12; ++month)
      for (int32_t day = 1; day <= 28; ++day) periods.push_back({year, day, months[month], 8, 0, 0, 12, 0, 0, 1, -1});
  const auto decades = dir / "decades.kvz";
  WriteLog(decades, periods);
  RunningApp run({decades.string()});
  View(run).Pages()->SetSelection(1);
  while (View(run).Overview()->Summing()) run.Pump(20);
  Preview(run);
  wxPreviewControlBar* bar = OpenPreview()->GetControlBar();
  auto* field = dynamic_cast<wxTextCtrl*>(bar->FindWindow(wxID_PREVIEW_GOTO));
  ASSERT_NE(field, nullptr);
  const auto fits = [&](const wxString& number) {
    return field->GetSize().x >= field->GetSizeFromTextSize(field->GetTextExtent(number).x).x;
  };
  const int last = bar->GetPrintPreview()->GetMaxPage();
  EXPECT_GE(last, 1000);
  EXPECT_TRUE(fits(wxString::Format("%d", last))) << last;
  bar->SetPageInfo(1, 18519);
  run.Pump();
  EXPECT_TRUE(fits("18519"));
  OpenPreview()->Close(true);
  run.Pump();
}

TEST_F(PrintPreviewTest, EscapeClosesThePreview) {
  RunningApp run({log.string()});
  run.frame()->Raise();
  run.Pump(300);
  // Datei > Seitenansicht from the keyboard, as a user opens it.
  wxUIActionSimulator keys;
  keys.Char('d', wxMOD_ALT);
  run.Pump(300);
  keys.Char('s');
  run.Pump(800);
  ASSERT_NE(OpenPreview(), nullptr);
  keys.Char(WXK_ESCAPE);
  run.Pump(300);
  EXPECT_EQ(OpenPreview(), nullptr);
}

}  // namespace
}  // namespace korvzeit::test
