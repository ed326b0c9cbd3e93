#include "cairo_printout.h"

#include <cairo.h>

#include <algorithm>

#include "page_layout.h"

void CCairoPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  *minPage = 1;
  *maxPage = PageCount();
  *selPageFrom = 1;
  *selPageTo = PageCount();
}

bool CCairoPrintout::HasPage(int page) { return page >= 1 && page <= PageCount(); }

bool CCairoPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(page)) return false;
  // With the device's own units the context's matrix is the device's: the
  // printer's resolution from the paper's corner, or the preview's pixels.
  dc->SetUserScale(1, 1);
  dc->SetLogicalOrigin(0, 0);
  dc->SetDeviceOrigin(0, 0);
  auto* cr = static_cast<cairo_t*>(dc->GetHandle());
  if (!cr) return false;
  int width = 0, height = 0;
  dc->GetSize(&width, &height);
  // The A4 page whole on whatever paper is chosen; on A4 it fills it.
  const double scale = std::min(width / korvzeit::kPageWidth, height / korvzeit::kPageHeight);
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  DrawPage(cr, page);
  cairo_restore(cr);
  return true;
}
