#include "mainframe.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app_icon.h"
#include "docmanager.h"
#include "lockkeys.h"
#include "quiet_status_bar.h"
#include "resources.h"

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
  EVT_CLOSE(CMainFrame::OnClose)
  EVT_IDLE(CMainFrame::OnIdle)
  EVT_MENU(korvzeit::ID_VIEW_TOOLBAR, CMainFrame::OnToggleToolBar)
  EVT_MENU(korvzeit::ID_VIEW_STATUS_BAR, CMainFrame::OnToggleStatusBar)
  EVT_UPDATE_UI(korvzeit::ID_VIEW_TOOLBAR, CMainFrame::OnUpdateToolBar)
  EVT_UPDATE_UI(korvzeit::ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateStatusBar)
wxEND_EVENT_TABLE()

namespace {
// A report line is 62 characters; the window opens a little wider, and
// high enough for a screenful of lines.
constexpr int kReportColumns = 66;
constexpr int kReportRows = 30;
}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title) {
  SetIcons(korvzeit::AppIcons());
  SetMenuBar(korvzeit::BuildMenuBar());
  korvzeit::BuildToolBar(*this);
  korvzeit::BuildStatusBar(*this);
  SetAcceleratorTable(korvzeit::BuildAccelerators());
  UpdateIndicators();
  FitReportLines();
}

// Room for the longest report line (some 62 characters) with a margin, and
// for a screenful of lines, in the report's font; never more than the
// screen.
void CMainFrame::FitReportLines() {
  wxClientDC dc(this);
  dc.SetFont(korvzeit::ReportFont());
  const wxSize character = dc.GetTextExtent("0");
  wxSize size(character.x * kReportColumns + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) + 24,
              character.y * kReportRows);
  SetClientSize(size);
  const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                      ? 0u
                                      : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                            .GetClientArea();
  SetSize(GetSize().GetWidth() > screen.width ? screen.width : -1,
          GetSize().GetHeight() > screen.height ? screen.height : -1);
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) {
  auto* bar = new CQuietStatusBar(this, id, style, name);
  bar->SetFieldsCount(number);
  return bar;
}

void CMainFrame::PlaceAt(const korvzeit::WindowPlace& place) {
  if (!place.IsSet()) return;
  const wxRect rect(place.x, place.y, place.width, place.height);
  // A place on a screen that is gone would hide the window.
  if (wxDisplay::GetFromPoint(rect.GetTopLeft() + wxPoint(20, 20)) == wxNOT_FOUND) return;
  SetSize(rect);
  if (place.maximized) Maximize();
}

korvzeit::WindowPlace CMainFrame::Place() const {
  const wxRect rect = GetRect();
  return {rect.x, rect.y, rect.width, rect.height, IsMaximized()};
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (auto* manager = dynamic_cast<CKorvZeitDocManager*>(GetDocumentManager()))
    manager->RememberWindowPlace(Place());
  event.Skip();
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
