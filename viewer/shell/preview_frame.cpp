#include "preview_frame.h"

#include "preview_control_bar.h"

CPreviewFrame::CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title)
    : wxPreviewFrame(preview, parent, title) {}

void CPreviewFrame::CreateControlBar() {
  long buttons = wxPREVIEW_DEFAULT;
  if (m_printPreview->GetPrintoutForPrinting()) buttons |= wxPREVIEW_PRINT;
  m_controlBar = new CPreviewControlBar(m_printPreview, buttons, this);
  m_controlBar->CreateButtons();
}

void CPreviewFrame::Initialize() {
  wxPreviewFrame::Initialize();
  // After the menu has closed; the frame's own key hook then sees Escape.
  CallAfter([this] {
    Raise();
    m_previewCanvas->SetFocus();
  });
}
