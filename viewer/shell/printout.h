// The printed report: the view's lines on the pages "KorvZeit --pdf" writes
// for the log (A4, the heading with the log and its days on every page,
// "Seite n von m" at the foot, lines wider than the page going on in the
// next row). Print and print preview use the same printout. Each page
// draws its rows straight from the report's lines, so no page is held in
// memory and a million-line report is ready to preview at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cairo_printout.h"
#include "page_layout.h"
#include "report_lines.h"

class CKorvZeitPrintout : public CCairoPrintout {
 public:
  CKorvZeitPrintout(const wxString& title, std::shared_ptr<const korvzeit::ReportLines> lines,
                    const std::vector<std::string>& heading);

  int PageCount() const override { return static_cast<int>(pageStarts_.size()); }
  void DrawPage(cairo_t* cr, int page) const override;

 private:
  // Where a page starts: a line, and the row of it when it is wrapped.
  struct Place {
    std::size_t line = 0;
    std::size_t row = 0;
  };
  void Paginate();
  std::size_t RowsOf(std::size_t line) const;

  std::shared_ptr<const korvzeit::ReportLines> lines_;
  korvzeit::PageGeometry geometry_;
  std::vector<Place> pageStarts_;
};
