// Ansicht > Sollzeit: the working-time account the overview and the
// timesheet count with. The hours owed per weekday as H:MM (one field
// fills Monday to Friday at once; all empty means no target), the state
// whose holidays owe nothing, the file of absences and the balance carried
// in. OK is offered only while every field is valid, and the absences file
// is read (as --absences reads it) before the dialog closes: what is wrong
// stands in the dialog, which stays open.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "office_settings.h"

class CProblemLabel;
class wxChoice;
class wxFilePickerCtrl;
class wxTextCtrl;

class CTargetDialog : public wxDialog {
 public:
  CTargetDialog(wxWindow* parent, const korvzeit::OfficeSettings& settings);

  // Monday to Friday at once.
  wxTextCtrl* Field() const { return field_; }
  // isoWeekday 1 (Monday) to 7 (Sunday).
  wxTextCtrl* WeekdayField(int isoWeekday) const { return weekdays_[static_cast<std::size_t>(isoWeekday - 1)]; }
  // "keine", then DE and the states in the order of HolidayRegion.
  wxChoice* Holidays() const { return holidays_; }
  wxFilePickerCtrl* Absences() const { return absences_; }
  // The absences file as its field shows it, typed or chosen.
  wxString AbsencesPath() const;
  wxTextCtrl* BalanceStart() const { return balance_; }
  // What is wrong, as the dialog shows it; empty when nothing is.
  wxString Problem() const;

  // The fields' settings; false when a field is not valid (the absences
  // file is not read here).
  bool Read(korvzeit::OfficeSettings& settings) const;
  // The same, with the absences file read as well: what OK does. False
  // (and the message shown) when anything is wrong.
  bool Accept(korvzeit::OfficeSettings& settings);

 private:
  // The fields' message, or the absences file's; empty for none.
  wxString FieldProblem() const;
  void OnUpdateOk(wxUpdateUIEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnMondayToFriday(wxCommandEvent& event);
  void OnWeekday(wxCommandEvent& event);

  wxTextCtrl* field_ = nullptr;
  std::array<wxTextCtrl*, 7> weekdays_{};
  wxChoice* holidays_ = nullptr;
  wxFilePickerCtrl* absences_ = nullptr;
  wxTextCtrl* balance_ = nullptr;
  CProblemLabel* problem_ = nullptr;
  // The absences file as it was last read, and what was wrong with it.
  wxString absencesRead_;
  wxString absencesProblem_;
};
