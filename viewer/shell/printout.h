// The printed report: the view's text in the view's font, half an inch from
// every edge of the paper, continued over as many pages as it needs. Print
// and print preview use the same printout. Each page draws its lines
// straight from the report's lines, so no page is held in memory and a
// million-line report is ready to preview at once.
#pragma once

#include <wx/font.h>
#include <wx/print.h>

#include <memory>

#include "report_lines.h"

class CKorvZeitPrintout : public wxPrintout {
 public:
  CKorvZeitPrintout(const wxString& title, std::shared_ptr<const korvzeit::ReportLines> lines,
                    const wxFont& font);

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

  int PageCount() const { return pageCount_; }

 private:
  // Lays the lines out on pages; coordinates are screen pixels, so the
  // printed text has the size it has on the screen.
  void Paginate();
  wxRect TextArea() const;

  std::shared_ptr<const korvzeit::ReportLines> lines_;
  wxFont font_;
  int lineHeight_ = 1;
  int linesPerPage_ = 1;
  int pageCount_ = 0;
};
