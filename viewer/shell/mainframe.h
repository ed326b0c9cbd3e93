// The main window: menus, tool bar, status bar with the lock-key
// indicators, and the view's text as its client.
#pragma once

#include <wx/docview.h>

#include <array>

class CMainFrame : public wxDocParentFrame {
 public:
  CMainFrame(wxDocManager* manager, const wxString& title);

 private:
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
