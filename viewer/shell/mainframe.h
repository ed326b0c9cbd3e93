// The main window: menus, tool bar, status bar with the lock-key
// indicators, and the view's text as its client.
#pragma once

#include <wx/docview.h>

#include <array>

#include "settings.h"

class CMainFrame : public wxDocParentFrame {
 public:
  CMainFrame(wxDocManager* manager, const wxString& title);

  // Puts the window where it stood last time, when that place is still on
  // a screen; otherwise it keeps the size that shows whole report lines.
  void PlaceAt(const korvzeit::WindowPlace& place);
  korvzeit::WindowPlace Place() const;

 private:
  void FitReportLines();
  wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnToggleToolBar(wxCommandEvent& event);
  void OnToggleStatusBar(wxCommandEvent& event);
  void OnUpdateToolBar(wxUpdateUIEvent& event);
  void OnUpdateStatusBar(wxUpdateUIEvent& event);
  void UpdateIndicators();

  // What the lock-key panes show now (-1 before the first look), so that
  // they are touched only on a change.
  std::array<int, 3> locks_ = {-1, -1, -1};

  wxDECLARE_EVENT_TABLE();
};
