// The overview's table: a list that asks for the text of the rows in
// sight only, so a summary of tens of thousands of days costs no more to
// show than one of a week, and a live update keeps the place and the
// selection of the rows already there. Its columns are those of the text
// of "KorvZeit --summary": the programs of a split, the time worked, Soll
// and Saldo with a target, Konto with the account, Bemerkung with notes.
#pragma once

#include <wx/listctrl.h>

#include <cstddef>
#include <vector>

#include "summary.h"

class CSummaryTable : public wxListCtrl {
 public:
  explicit CSummaryTable(wxWindow* parent);

  // The rows of summary and, when withTotal, its total row last.
  void Show(korvzeit::Summary summary, bool withTotal);

 private:
  // In the order of the kinds in SetColumns.
  enum class Column { kKey, kProgram, kWorked, kTarget, kBalance, kAccount, kNote };
  struct ColumnOf {
    Column column;
    std::size_t program = 0;  // with kProgram, an index into SplitProgramNames()
    friend bool operator==(const ColumnOf&, const ColumnOf&) = default;
  };
  static std::vector<ColumnOf> ColumnsOf(const korvzeit::Summary& summary);

  wxString OnGetItemText(long item, long column) const override;
  void SetColumns(const std::vector<ColumnOf>& columns, korvzeit::SummaryBy by);

  korvzeit::Summary summary_;
  std::vector<ColumnOf> columns_;
  bool withTotal_ = false;
  bool columnsSet_ = false;
};
