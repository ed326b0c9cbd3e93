#include "aboutdlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "resources.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, korvzeit::Text(korvzeit::text::kAboutCaption)) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, korvzeit::AppBitmap(wxSize(32, 32))), 0,
           wxALL, 14);
  auto* version = new wxStaticText(this, wxID_ANY, wxString());
  // Shown as it stands: an "&" would not mark a mnemonic.
  version->SetLabelText(korvzeit::Text(korvzeit::text::kVersion));
  auto* copyright = new wxStaticText(this, wxID_ANY, wxString());
  copyright->SetLabelText(korvzeit::Text(korvzeit::text::kCopyright));
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(version, 0, wxBOTTOM, 6);
  texts->Add(copyright);
  row->Add(texts, 1, wxTOP | wxRIGHT, 14);

  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 0, wxEXPAND);
  column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(column);
  CentreOnParent();
}
