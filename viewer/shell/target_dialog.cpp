#include "target_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "command_line.h"
#include "duration_text.h"
#include "resources.h"

CTargetDialog::CTargetDialog(wxWindow* parent, const std::optional<int64_t>& targetSeconds)
    : wxDialog(parent, wxID_ANY, korvzeit::Text(korvzeit::text::kTargetTitle)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* label = new wxStaticText(this, wxID_ANY, korvzeit::Text(korvzeit::text::kTargetLabel));
  label->Wrap(FromDIP(320));
  column->Add(label, 0, wxALL, 8);
  field_ = new wxTextCtrl(this, wxID_ANY,
                          targetSeconds ? wxString::FromUTF8(korvzeit::FormatHoursMinutes(*targetSeconds))
                                        : wxString());
  field_->SetHint("8:00");
  column->Add(field_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  problem_ = new wxStaticText(this, wxID_ANY, korvzeit::Text(korvzeit::text::kTargetInvalid));
  problem_->SetForegroundColour(wxColour(180, 0, 0));
  problem_->Wrap(FromDIP(320));
  problem_->Hide();
  column->Add(problem_, 0, wxALL, 8);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  Bind(wxEVT_UPDATE_UI, &CTargetDialog::OnUpdateOk, this, wxID_OK);
  field_->SetFocus();
}

bool CTargetDialog::Read(std::optional<int64_t>& targetSeconds) const {
  const wxString text = field_->GetValue().Strip(wxString::both);
  if (text.empty()) {
    targetSeconds.reset();
    return true;
  }
  targetSeconds = korvzeit::ParseTarget(text.utf8_string());
  return targetSeconds.has_value();
}

void CTargetDialog::OnUpdateOk(wxUpdateUIEvent& event) {
  std::optional<int64_t> target;
  const bool valid = Read(target);
  event.Enable(valid);
  if (problem_->IsShown() != !valid) {
    problem_->Show(!valid);
    // The dialog grows to hold the message, and shrinks back without it.
    GetSizer()->SetSizeHints(this);
  }
}
