/*
 * Shows a summary in a virtual list. Show works out the columns the summary needs and rebuilds
 * them only when they or the kind of key differ, then sets the row count. The list then calls
 * OnGetItemText for each cell in sight, which reads a row or, past the last row, the total.
 * ColumnsOf fixes the order: the key, the split's programs and the time worked, then target and
 * balance, account and note as the summary has them.
 */
#include "summary_table.h"

#include "duration_text.h"
#include "resources.h"
#include "summary_text.h"

namespace {

constexpr char kTotalKey[] = "Summe";

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

CSummaryTable::CSummaryTable(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES) {
  // The constructor lays out the columns of the default summary, so columnsSet_ is already true
  // before the first Show.
  SetColumns(ColumnsOf(summary_), summary_.by);
}

std::vector<CSummaryTable::ColumnOf> CSummaryTable::ColumnsOf(const korvzeit::Summary& summary) {
  std::vector<ColumnOf> columns = {{Column::kKey}};
  for (std::size_t program : korvzeit::SplitColumns(summary)) columns.push_back({Column::kProgram, program});
  columns.push_back({Column::kWorked});
  if (summary.hasTarget) {
    columns.push_back({Column::kTarget});
    columns.push_back({Column::kBalance});
  }
  if (summary.hasRunningBalance) columns.push_back({Column::kAccount});
  if (summary.hasNotes) columns.push_back({Column::kNote});
  return columns;
}

void CSummaryTable::Show(korvzeit::Summary summary, bool withTotal) {
  std::vector<ColumnOf> columns = ColumnsOf(summary);
  // Columns are kept only if they were set before and both the key kind and the column list match;
  // a new key kind changes the key's heading even when the columns are the same.
  const bool sameColumns = columnsSet_ && summary.by == summary_.by && columns == columns_;
  summary_ = std::move(summary);
  withTotal_ = withTotal;
  if (!sameColumns) SetColumns(columns, summary_.by);
  // One extra item for the total row: with 10 rows and a total, the list has 11 items and item 10
  // is the total.
  SetItemCount(static_cast<long>(summary_.rows.size() + (withTotal_ ? 1 : 0)));
  Refresh();
}

void CSummaryTable::SetColumns(const std::vector<ColumnOf>& columns, korvzeit::SummaryBy by) {
  // No rows while the columns change: the list keeps the texts of rows it
  // drew, by column.
  SetItemCount(0);
  DeleteAllColumns();
  // Per kind of column: its heading (the key's and the programs' come
  // from the summary), alignment and width.
  struct Kind {
    const char* heading;
    wxListColumnFormat format;
    int width;
  };
  static constexpr Kind kinds[] = {
      {nullptr, wxLIST_FORMAT_LEFT, 120},
      {nullptr, wxLIST_FORMAT_RIGHT, 90},
      {korvzeit::text::kWorkedColumn, wxLIST_FORMAT_RIGHT, 100},
      {korvzeit::text::kTargetColumn, wxLIST_FORMAT_RIGHT, 100},
      {korvzeit::text::kBalanceColumn, wxLIST_FORMAT_RIGHT, 100},
      {korvzeit::text::kAccountColumn, wxLIST_FORMAT_RIGHT, 100},
      {korvzeit::text::kNoteColumn, wxLIST_FORMAT_LEFT, 200},
  };
  for (const ColumnOf& column : columns) {
    // The Column value indexes kinds, so the enum's order and the order of kinds must match.
    const Kind& kind = kinds[static_cast<std::size_t>(column.column)];
    const char* heading = column.column == Column::kKey       ? korvzeit::SummaryKeyHeading(by)
                          : column.column == Column::kProgram ? korvzeit::SplitProgramNames()[column.program]
                                                              : kind.heading;
    AppendColumn(korvzeit::Text(heading), kind.format, kind.width);
  }
  columns_ = columns;
  columnsSet_ = true;
}

// The total row sums the programs and ends on the closing account; it has
// no note.
wxString CSummaryTable::OnGetItemText(long item, long column) const {
  if (item < 0 || column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return wxString();
  const auto index = static_cast<std::size_t>(item);
  // Any index at or past the row count is the total row; without a total it shows empty text.
  const bool total = index >= summary_.rows.size();
  if (total && !withTotal_) return wxString();
  const korvzeit::SummaryRow* row = total ? nullptr : &summary_.rows[index];
  const int64_t seconds = total ? summary_.totalSeconds : row->seconds;
  const int64_t target = total ? summary_.totalTargetSeconds : row->targetSeconds;
  const ColumnOf& shown = columns_[static_cast<std::size_t>(column)];
  switch (shown.column) {
    case Column::kKey: return Utf8(total ? kTotalKey : row->key);
    // The total's program column comes from ProgramTotals, called again for each such cell the
    // list asks for.
    case Column::kProgram: {
      const int64_t programSeconds =
          total ? korvzeit::ProgramTotals(summary_)[shown.program] : row->programSeconds[shown.program];
      return Utf8(korvzeit::FormatHoursMinutes(programSeconds));
    }
    case Column::kWorked: return Utf8(korvzeit::FormatHoursMinutes(seconds));
    case Column::kTarget: return Utf8(korvzeit::FormatHoursMinutes(target));
    // Balance is worked minus target: 7:30 worked against a target of 8:00 gives minus 30 minutes,
    // written by FormatBalance.
    case Column::kBalance: return Utf8(korvzeit::FormatBalance(seconds - target));
    case Column::kAccount:
      return Utf8(korvzeit::FormatBalance(total ? summary_.closingBalance : row->runningBalance));
    case Column::kNote: return total ? wxString() : Utf8(row->note);
  }
  return wxString();
}
