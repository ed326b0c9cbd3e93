// The main window's status bar. A new text is drawn with the window's next
// drawing, not at once: the toolkit's own bar draws the whole window again
// for every text, which the reading progress, shown between the slices of
// a long log, would pay each time.
#pragma once

#include <wx/statusbr.h>

class CQuietStatusBar : public wxStatusBar {
 public:
  CQuietStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
      : wxStatusBar(parent, id, style, name) {}

 protected:
  void DoUpdateStatusText(int number) override;
};
