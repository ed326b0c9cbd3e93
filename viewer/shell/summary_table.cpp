#include "summary_table.h"

#include "duration_text.h"
#include "resources.h"

namespace {

constexpr char kTotalKey[] = "Summe";

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

CSummaryTable::CSummaryTable(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES) {
  SetColumns(summary_.by, summary_.hasTarget);
}

void CSummaryTable::Show(korvzeit::Summary summary, bool withTotal) {
  const bool sameColumns = columnsSet_ && summary.by == summary_.by && summary.hasTarget == summary_.hasTarget;
  summary_ = std::move(summary);
  withTotal_ = withTotal;
  if (!sameColumns) SetColumns(summary_.by, summary_.hasTarget);
  SetItemCount(static_cast<long>(summary_.rows.size() + (withTotal_ ? 1 : 0)));
  Refresh();
}

void CSummaryTable::SetColumns(korvzeit::SummaryBy by, bool hasTarget) {
  // No rows while the columns change: the list keeps the texts of rows it
  // drew, by column.
  SetItemCount(0);
  DeleteAllColumns();
  AppendColumn(korvzeit::Text(korvzeit::SummaryKeyHeading(by)), wxLIST_FORMAT_LEFT, 120);
  AppendColumn(korvzeit::Text(korvzeit::text::kWorkedColumn), wxLIST_FORMAT_RIGHT, 100);
  if (hasTarget) {
    AppendColumn(korvzeit::Text(korvzeit::text::kTargetColumn), wxLIST_FORMAT_RIGHT, 100);
    AppendColumn(korvzeit::Text(korvzeit::text::kBalanceColumn), wxLIST_FORMAT_RIGHT, 100);
  }
  columnsSet_ = true;
}

wxString CSummaryTable::OnGetItemText(long item, long column) const {
  if (item < 0) return wxString();
  const auto index = static_cast<std::size_t>(item);
  const bool total = index >= summary_.rows.size();
  if (total && !withTotal_) return wxString();
  const std::string key = total ? kTotalKey : summary_.rows[index].key;
  const int64_t seconds = total ? summary_.totalSeconds : summary_.rows[index].seconds;
  const int64_t target = total ? summary_.totalTargetSeconds : summary_.rows[index].targetSeconds;
  switch (column) {
    case 0: return Utf8(key);
    case 1: return Utf8(korvzeit::FormatHoursMinutes(seconds));
    case 2: return Utf8(korvzeit::FormatHoursMinutes(target));
    case 3: return Utf8(korvzeit::FormatBalance(seconds - target));
    default: return wxString();
  }
}
