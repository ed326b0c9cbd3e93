// The preview's bar of buttons, whose page-number field is wide enough for
// the last page's number: a long report has tens of thousands of pages.
#pragma once

#include <wx/print.h>

class wxTextCtrl;

class CPreviewControlBar : public wxPreviewControlBar {
 public:
  CPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent);

  void SetPageInfo(int minPage, int maxPage) override;
  // The field that shows the page in view and takes the page to go to.
  wxTextCtrl* PageField() const;
};
