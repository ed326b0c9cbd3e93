/*
 * Widens the print preview's page-number field so the last page's number fits, after the base
 * class has set the page range.
 */
#include "preview_control_bar.h"

#include <wx/textctrl.h>

CPreviewControlBar::CPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent)
    : wxPreviewControlBar(preview, buttons, parent) {}

wxTextCtrl* CPreviewControlBar::PageField() const {
  // Found by its id; null when no such text control exists, which SetPageInfo then leaves alone.
  return dynamic_cast<wxTextCtrl*>(FindWindow(wxID_PREVIEW_GOTO));
}

void CPreviewControlBar::SetPageInfo(int minPage, int maxPage) {
  wxPreviewControlBar::SetPageInfo(minPage, maxPage);
  wxTextCtrl* field = PageField();
  if (!field) return;
  // Room for every digit of the last page, inside the field's own frame.
  const int width = field->GetSizeFromTextSize(field->GetTextExtent(wxString::Format("%d", maxPage)).x).x;
  // The field only ever grows: if it already fits the digits it stays as it is, and Layout runs
  // only after a change.
  if (width <= field->GetSize().x) return;
  field->SetInitialSize(wxSize(width, -1));
  Layout();
}
