// Datei > Seitenansicht: the pages of the printout of the page in front,
// with the program's own control bar. It takes the keyboard once it is
// shown (the menu it is opened from gives the focus back to the main
// window as it closes), so Escape closes it at once.
#pragma once

#include <wx/print.h>

class CPreviewFrame : public wxPreviewFrame {
 public:
  CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title);

  void CreateControlBar() override;
  void Initialize() override;
};
