#include "printout.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace {
constexpr double kMarginInches = 0.5;
constexpr double kMillimetresPerInch = 25.4;
}  // namespace

CKorvZeitPrintout::CKorvZeitPrintout(const wxString& title,
                                     std::shared_ptr<const korvzeit::ReportLines> lines,
                                     const wxFont& font)
    : wxPrintout(title), lines_(std::move(lines)), font_(font) {}

wxRect CKorvZeitPrintout::TextArea() const {
  int ppiX = 0, ppiY = 0;
  GetPPIScreen(&ppiX, &ppiY);
  int widthMM = 0, heightMM = 0;
  GetPageSizeMM(&widthMM, &heightMM);
  const int marginX = static_cast<int>(kMarginInches * ppiX);
  const int marginY = static_cast<int>(kMarginInches * ppiY);
  const int width = static_cast<int>(widthMM / kMillimetresPerInch * ppiX);
  const int height = static_cast<int>(heightMM / kMillimetresPerInch * ppiY);
  return wxRect(marginX, marginY, std::max(1, width - 2 * marginX),
                std::max(1, height - 2 * marginY));
}

void CKorvZeitPrintout::Paginate() {
  // Measured once, off the printer, so that every page and the preview use
  // the same line pitch.
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font_);
  lineHeight_ = std::max(1, dc.GetCharHeight());
  linesPerPage_ = std::max(1, TextArea().height / lineHeight_);
  const size_t lines = lines_->Count();
  const size_t perPage = static_cast<size_t>(linesPerPage_);
  pageCount_ = static_cast<int>(std::max<size_t>(1, (lines + perPage - 1) / perPage));
}

void CKorvZeitPrintout::OnPreparePrinting() { Paginate(); }

void CKorvZeitPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom,
                                    int* selPageTo) {
  if (pageCount_ == 0) Paginate();
  *minPage = 1;
  *maxPage = pageCount_;
  *selPageFrom = 1;
  *selPageTo = pageCount_;
}

bool CKorvZeitPrintout::HasPage(int page) { return page >= 1 && page <= pageCount_; }

bool CKorvZeitPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(page)) return false;
  MapScreenSizeToPaper();
  const wxRect paper = GetLogicalPaperRect();
  const wxRect area = TextArea();
  dc->SetFont(font_);
  dc->SetTextForeground(*wxBLACK);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const size_t first = static_cast<size_t>(page - 1) * linesPerPage_;
  const size_t last = std::min(lines_->Count(), first + linesPerPage_);
  // A line longer than the page ends at the right margin.
  dc->SetClippingRegion(paper.x + area.x, paper.y + area.y, area.width, area.height);
  int y = paper.y + area.y;
  for (size_t i = first; i < last; ++i, y += lineHeight_) {
    dc->DrawText(lines_->LineText(i), paper.x + area.x, y);
  }
  dc->DestroyClippingRegion();
  return true;
}
