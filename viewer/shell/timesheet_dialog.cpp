/*
 * Picks a default timesheet month from a log's last record, falling back to today's month, and
 * builds the dialog that asks for a month and a name. The constructor lays out two labelled
 * fields, a problem label and OK/Cancel buttons. On each UI update, OnUpdateOk re-checks the
 * fields through Problem, enables OK only when nothing is wrong and passes the problem text to the
 * label. Read parses the same trimmed values that Problem checked.
 */
#include "timesheet_dialog.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bin_file.h"
#include "command_line.h"
#include "period_set.h"
#include "problem_label.h"
#include "resources.h"

namespace {

// The dialog's message wraps at this width.
constexpr int kTextWidth = 320;

}  // namespace

namespace korvzeit {
namespace {

std::optional<CalendarDate> LastRecordDate(const std::string& log) {
  BinFile file(log);
  if (!file.IsOpen()) return std::nullopt;
  try {
    // Records count from 1; the header's count includes the header.
    const int32_t count = ReadTimeLogHeader(file);
    // A count below 2 means the header alone, so there is no record to take a date from.
    if (count < 2) return std::nullopt;
    TimeLogRecord record;
    // With a count of 5, the header plus records 1 to 4, this reads record 4, the last one.
    ReadTimeLogRecord(file, count - 1, record);
    return PeriodOfRecord(record).date;
  } catch (const BinFileBase::Error&) {
    return std::nullopt;
  }
}

}  // namespace

TimesheetMonth DefaultTimesheetMonth(const std::string& log) {
  if (const std::optional<CalendarDate> last = LastRecordDate(log)) return {last->year, last->month};
  const wxDateTime today = wxDateTime::Today();
  // wxDateTime months count from 0, so January comes back as 0 and becomes 1 here.
  return {today.GetYear(), static_cast<int32_t>(today.GetMonth()) + 1};
}

}  // namespace korvzeit

CTimesheetDialog::CTimesheetDialog(wxWindow* parent, const korvzeit::TimesheetMonth& month, const std::string& name)
    : wxDialog(parent, wxID_ANY, korvzeit::Text(korvzeit::text::kTimesheetTitle)) {
  auto* fields = new wxFlexGridSizer(2, 4, 8);
  fields->AddGrowableCol(1);
  month_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%04d-%02d", month.year, month.month));
  month_->SetHint(korvzeit::Text("JJJJ-MM"));
  name_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(name));
  name_->SetMinSize(wxSize(FromDIP(kTextWidth) - 80, -1));
  const std::pair<const char*, wxTextCtrl*> rows[] = {{korvzeit::text::kTimesheetMonthLabel, month_},
                                                       {korvzeit::text::kTimesheetNameLabel, name_}};
  for (const auto& [text, field] : rows) {
    fields->Add(new wxStaticText(this, wxID_ANY, korvzeit::Text(text)), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(field, 1, wxEXPAND);
  }
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(fields, 0, wxEXPAND | wxALL, 8);
  problem_ = new CProblemLabel(this, kTextWidth);
  column->Add(problem_, 0, wxLEFT | wxRIGHT, 8);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  // Binding update-UI to wxID_OK makes the check run again whenever wxWidgets refreshes the OK
  // button.
  Bind(wxEVT_UPDATE_UI, &CTimesheetDialog::OnUpdateOk, this, wxID_OK);
  name_->SetFocus();
}

wxString CTimesheetDialog::Problem() const {
  if (!korvzeit::ParseTimesheetMonth(month_->GetValue().Strip(wxString::both).utf8_string()))
    return korvzeit::Text(korvzeit::text::kTimesheetMonthInvalid);
  // The limit is in UTF-8 bytes, not characters, so a name with umlauts hits it sooner.
  if (name_->GetValue().Strip(wxString::both).utf8_string().size() > korvzeit::kMaxNameBytes)
    return wxString::Format(korvzeit::Text(korvzeit::text::kTimesheetNameTooLong), korvzeit::kMaxNameBytes);
  return wxString();
}

bool CTimesheetDialog::Read(korvzeit::TimesheetMonth& month, std::string& name) const {
  if (!Problem().empty()) return false;
  // An empty Problem() means this parse succeeded, so the optional holds a value.
  month = *korvzeit::ParseTimesheetMonth(month_->GetValue().Strip(wxString::both).utf8_string());
  name = name_->GetValue().Strip(wxString::both).utf8_string();
  return true;
}

void CTimesheetDialog::OnUpdateOk(wxUpdateUIEvent& event) {
  const wxString problem = Problem();
  event.Enable(problem.empty());
  problem_->Say(problem);
}
