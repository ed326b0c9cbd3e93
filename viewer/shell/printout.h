// The printed report: the view's text in the view's font, half an inch from
// every edge of the paper, continued over as many pages as it needs. Print
// and print preview use the same printout.
#pragma once

#include <wx/font.h>
#include <wx/print.h>

#include <vector>

class CKorvZeitPrintout : public wxPrintout {
 public:
  CKorvZeitPrintout(const wxString& title, const wxString& text, const wxFont& font);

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

  std::vector<wxString> lines_;
  wxFont font_;
  int lineHeight_ = 1;
  int linesPerPage_ = 1;
  int pageCount_ = 0;
};
