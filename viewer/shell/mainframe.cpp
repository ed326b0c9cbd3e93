#include "mainframe.h"

#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app_icon.h"
#include "lockkeys.h"
#include "resources.h"

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
  EVT_IDLE(CMainFrame::OnIdle)
  EVT_MENU(korvzeit::ID_VIEW_TOOLBAR, CMainFrame::OnToggleToolBar)
  EVT_MENU(korvzeit::ID_VIEW_STATUS_BAR, CMainFrame::OnToggleStatusBar)
  EVT_UPDATE_UI(korvzeit::ID_VIEW_TOOLBAR, CMainFrame::OnUpdateToolBar)
  EVT_UPDATE_UI(korvzeit::ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateStatusBar)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title) {
  SetIcons(korvzeit::AppIcons());
  SetMenuBar(korvzeit::BuildMenuBar());
  korvzeit::BuildToolBar(*this);
  korvzeit::BuildStatusBar(*this);
  SetAcceleratorTable(korvzeit::BuildAccelerators());
  UpdateIndicators();
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
  UpdateIndicators();
  event.Skip();
}

void CMainFrame::UpdateIndicators() {
  wxStatusBar* bar = GetStatusBar();
  if (!bar) return;
  struct Indicator {
    wxKeyCode key;
    const char* text;
    int pane;
  };
  static constexpr std::array<Indicator, 3> indicators = {{
      {WXK_CAPITAL, korvzeit::text::kCapsLock, korvzeit::kPaneCaps},
      {WXK_NUMLOCK, korvzeit::text::kNumLock, korvzeit::kPaneNum},
      {WXK_SCROLL, korvzeit::text::kScrollLock, korvzeit::kPaneScroll},
  }};
  for (size_t i = 0; i < indicators.size(); ++i) {
    const int on = korvzeit::IsLockOn(indicators[i].key) ? 1 : 0;
    if (on == locks_[i]) continue;
    locks_[i] = on;
    bar->SetStatusText(on ? wxString(indicators[i].text) : wxString(), indicators[i].pane);
  }
}

void CMainFrame::OnToggleToolBar(wxCommandEvent&) {
  if (wxToolBar* bar = GetToolBar()) {
    bar->Show(!bar->IsShown());
    SendSizeEvent();
  }
}

void CMainFrame::OnToggleStatusBar(wxCommandEvent&) {
  if (wxStatusBar* bar = GetStatusBar()) {
    bar->Show(!bar->IsShown());
    SendSizeEvent();
  }
}

void CMainFrame::OnUpdateToolBar(wxUpdateUIEvent& event) {
  event.Check(GetToolBar() && GetToolBar()->IsShown());
}

void CMainFrame::OnUpdateStatusBar(wxUpdateUIEvent& event) {
  event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}
