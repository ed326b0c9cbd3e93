// The print-out of the overview: its summary laid out on the pages that
// "KorvZeit --pdf --summary" writes for the same settings, the table and
// then the chart.
#pragma once

#include "cairo_printout.h"
#include "pdf_document.h"

class CPdfPrintout : public CCairoPrintout {
 public:
  CPdfPrintout(const wxString& title, korvzeit::PdfContent content)
      : CCairoPrintout(title), pages_(std::move(content)) {}

  int PageCount() const override { return static_cast<int>(pages_.Count()); }
  void DrawPage(cairo_t* cr, int page) const override { pages_.Draw(cr, static_cast<std::size_t>(page)); }

 private:
  korvzeit::PdfPages pages_;
};
