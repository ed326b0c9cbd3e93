// Ansicht > Sollzeit: the hours owed on each Monday to Friday, as H:MM;
// an empty field means no target. OK is offered only for a valid entry.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <optional>

class wxTextCtrl;

class CTargetDialog : public wxDialog {
 public:
  CTargetDialog(wxWindow* parent, const std::optional<int64_t>& targetSeconds);

  wxTextCtrl* Field() const { return field_; }
  // The entry as seconds, or nothing for an empty field; false when the
  // entry is neither.
  bool Read(std::optional<int64_t>& targetSeconds) const;

 private:
  void OnUpdateOk(wxUpdateUIEvent& event);

  wxTextCtrl* field_ = nullptr;
  class wxStaticText* problem_ = nullptr;
};
