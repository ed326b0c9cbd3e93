// The overview's table: a list that asks for the text of the rows in
// sight only, so a summary of tens of thousands of days costs no more to
// show than one of a week, and a live update keeps the place and the
// selection of the rows already there.
#pragma once

#include <wx/listctrl.h>

#include "summary.h"

class CSummaryTable : public wxListCtrl {
 public:
  explicit CSummaryTable(wxWindow* parent);

  // The rows of summary and, when withTotal, its total row last.
  void Show(korvzeit::Summary summary, bool withTotal);

 private:
  wxString OnGetItemText(long item, long column) const override;
  void SetColumns(korvzeit::SummaryBy by, bool hasTarget);

  korvzeit::Summary summary_;
  bool withTotal_ = false;
  bool columnsSet_ = false;
};
