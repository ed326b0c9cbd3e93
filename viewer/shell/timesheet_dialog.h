// Datei > Arbeitszeitnachweis: which month's timesheet, and whose. OK is
// offered only for a month "JJJJ-MM" and a name that fits the heading
// (as --timesheet and --name take them); what is wrong stands in the
// dialog.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "timesheet.h"

class CProblemLabel;
class wxTextCtrl;

namespace korvzeit {

// The month of the log's last record; today's month when the log cannot
// be read or its last record names no date.
TimesheetMonth DefaultTimesheetMonth(const std::string& log);

}  // namespace korvzeit

class CTimesheetDialog : public wxDialog {
 public:
  CTimesheetDialog(wxWindow* parent, const korvzeit::TimesheetMonth& month, const std::string& name);

  wxTextCtrl* Month() const { return month_; }
  wxTextCtrl* Name() const { return name_; }
  // What is wrong, as the dialog shows it; empty when nothing is.
  wxString Problem() const;
  // The fields; false when either is not valid.
  bool Read(korvzeit::TimesheetMonth& month, std::string& name) const;

 private:
  void OnUpdateOk(wxUpdateUIEvent& event);

  wxTextCtrl* month_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  CProblemLabel* problem_ = nullptr;
};
