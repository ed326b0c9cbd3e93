#include "overview_page.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "duration_text.h"
#include "resources.h"
#include "summary_chart.h"
#include "summary_mode.h"

namespace {

constexpr char kTotalKey[] = "Summe";

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

wxString DateText(const std::optional<korvzeit::CalendarDate>& date) {
  return date ? Utf8(korvzeit::FormatDate(*date)) : wxString();
}

}  // namespace

COverviewPage::COverviewPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  using korvzeit::Text;
  grouping_ = new wxChoice(this, wxID_ANY);
  for (korvzeit::SummaryBy by : korvzeit::kOverviewGroupings) grouping_->Append(Text(korvzeit::SummaryKeyHeading(by)));
  grouping_->SetSelection(0);
  from_ = new wxTextCtrl(this, wxID_ANY);
  to_ = new wxTextCtrl(this, wxID_ANY);
  for (wxTextCtrl* field : {from_, to_}) {
    field->SetHint(Text(korvzeit::text::kDateHint));
    field->SetToolTip(Text(korvzeit::text::kDateTip));
  }
  program_ = new wxChoice(this, wxID_ANY);
  program_->Append(Text(korvzeit::text::kAllPrograms));
  for (const char* name : korvzeit::kOverviewPrograms) program_->Append(Text(name));
  program_->SetSelection(0);

  auto* fields = new wxBoxSizer(wxHORIZONTAL);
  const auto label = [&](const char* text) {
    fields->Add(new wxStaticText(this, wxID_ANY, Text(text)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  };
  label(korvzeit::text::kGroupingLabel);
  fields->Add(grouping_, 0, wxALIGN_CENTER_VERTICAL);
  label(korvzeit::text::kFromLabel);
  fields->Add(from_, 1, wxALIGN_CENTER_VERTICAL);
  label(korvzeit::text::kToLabel);
  fields->Add(to_, 1, wxALIGN_CENTER_VERTICAL);
  label(korvzeit::text::kProgramLabel);
  fields->Add(program_, 0, wxALIGN_CENTER_VERTICAL);

  table_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  chart_ = new CSummaryChart(this);

  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(fields, 0, wxEXPAND | wxALL, 4);
  page->Add(table_, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
  page->Add(chart_, 1, wxEXPAND | wxALL, 4);
  SetSizer(page);

  grouping_->Bind(wxEVT_CHOICE, &COverviewPage::OnFieldChanged, this);
  program_->Bind(wxEVT_CHOICE, &COverviewPage::OnFieldChanged, this);
  from_->Bind(wxEVT_TEXT, &COverviewPage::OnFieldChanged, this);
  to_->Bind(wxEVT_TEXT, &COverviewPage::OnFieldChanged, this);
  FillTable();
}

void COverviewPage::ShowLog(const wxString& path) {
  path_ = path;
  Recompute();
}

void COverviewPage::SetTarget(const std::optional<int64_t>& targetSeconds) {
  target_ = targetSeconds;
  Recompute();
}

void COverviewPage::Choose(const korvzeit::OverviewChoice& choice) {
  choosing_ = true;
  for (std::size_t i = 0; i < std::size(korvzeit::kOverviewGroupings); ++i) {
    if (korvzeit::kOverviewGroupings[i] == choice.by) grouping_->SetSelection(static_cast<int>(i));
  }
  from_->ChangeValue(DateText(choice.filter.from));
  to_->ChangeValue(DateText(choice.filter.to));
  program_->SetSelection(0);
  for (std::size_t i = 0; i < std::size(korvzeit::kOverviewPrograms); ++i) {
    if (choice.filter.program == korvzeit::kOverviewPrograms[i]) program_->SetSelection(static_cast<int>(i) + 1);
  }
  choosing_ = false;
  ReadFields();
  Recompute();
}

korvzeit::CommandLine COverviewPage::Command() const {
  std::vector<std::string> files;
  if (!path_.empty()) files.push_back(path_.utf8_string());
  return korvzeit::OverviewCommand(files, choice_, target_);
}

void COverviewPage::OnFieldChanged(wxCommandEvent&) {
  if (choosing_) return;
  if (ReadFields()) Recompute();
}

bool COverviewPage::ReadFields() {
  korvzeit::OverviewChoice choice;
  const int grouping = grouping_->GetSelection();
  if (grouping >= 0) choice.by = korvzeit::kOverviewGroupings[grouping];
  const int program = program_->GetSelection();
  if (program > 0) choice.filter.program = korvzeit::kOverviewPrograms[program - 1];
  bool valid = true;
  for (auto [field, date] : {std::pair{from_, &choice.filter.from}, std::pair{to_, &choice.filter.to}}) {
    const bool good = korvzeit::ParseDateField(field->GetValue().utf8_string(), *date);
    field->SetBackgroundColour(good ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) : wxColour(255, 200, 200));
    field->Refresh();
    valid = valid && good;
  }
  if (valid && choice.filter.from && choice.filter.to && *choice.filter.to < *choice.filter.from) {
    to_->SetBackgroundColour(wxColour(255, 200, 200));
    valid = false;
  }
  if (valid) choice_ = choice;
  return valid;
}

void COverviewPage::Recompute() {
  korvzeit::Summary summary;
  summary.by = choice_.by;
  if (!path_.empty()) {
    // The report names what cannot be read; the page keeps quiet about it.
    summary = korvzeit::BuildSummary(Command(), [](const std::string&) {}).summary;
  }
  summary_ = std::move(summary);
  FillTable();
  chart_->SetSummary(summary_);
}

void COverviewPage::FillTable() {
  table_->Freeze();
  table_->ClearAll();
  table_->AppendColumn(korvzeit::Text(korvzeit::SummaryKeyHeading(choice_.by)), wxLIST_FORMAT_LEFT, 120);
  table_->AppendColumn(korvzeit::Text(korvzeit::text::kWorkedColumn), wxLIST_FORMAT_RIGHT, 100);
  if (summary_.hasTarget) {
    table_->AppendColumn(korvzeit::Text(korvzeit::text::kTargetColumn), wxLIST_FORMAT_RIGHT, 100);
    table_->AppendColumn(korvzeit::Text(korvzeit::text::kBalanceColumn), wxLIST_FORMAT_RIGHT, 100);
  }
  for (const korvzeit::SummaryRow& row : summary_.rows) AddRow(row.key, row.seconds, row.targetSeconds);
  if (!path_.empty()) AddRow(kTotalKey, summary_.totalSeconds, summary_.totalTargetSeconds);
  table_->Thaw();
}

void COverviewPage::AddRow(const std::string& key, int64_t seconds, int64_t target) {
  const long item = table_->InsertItem(table_->GetItemCount(), Utf8(key));
  table_->SetItem(item, 1, Utf8(korvzeit::FormatHoursMinutes(seconds)));
  if (!summary_.hasTarget) return;
  table_->SetItem(item, 2, Utf8(korvzeit::FormatHoursMinutes(target)));
  table_->SetItem(item, 3, Utf8(korvzeit::FormatBalance(seconds - target)));
}
