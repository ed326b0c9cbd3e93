// A printout whose pages cairo draws in points of an A4 page, on the
// printer as in the preview: under GTK both hand out a cairo context, so
// the pages are drawn by the very code that writes the PDF, not copied
// through the device context's own text and line calls.
#pragma once

#include <wx/print.h>

typedef struct _cairo cairo_t;

class CCairoPrintout : public wxPrintout {
 public:
  using wxPrintout::wxPrintout;

  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

  virtual int PageCount() const = 0;
  // Draws page (from 1) on cr, whose user units are points of the page.
  virtual void DrawPage(cairo_t* cr, int page) const = 0;
};
