#include "overview_page.h"

#include <wx/choice.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include "duration_text.h"
#include "loop_probe.h"
#include "resources.h"
#include "summary_chart.h"
#include "summary_mode.h"
#include "summary_table.h"

namespace {

// A short log is summed whole at once.
constexpr int32_t kFirstSliceRecords = 1000;
// How often the window looks whether the finisher's rows are done.
constexpr std::chrono::milliseconds kFinisherLook{10};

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

  // Each label stays with its field; a narrow page wraps them to a second
  // row instead of drawing one over another.
  auto* fields = new wxWrapSizer(wxHORIZONTAL);
  const auto labelled = [&](const char* text, wxWindow* field) {
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    pair->Add(new wxStaticText(this, wxID_ANY, Text(text)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    pair->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    fields->Add(pair, 0, wxTOP | wxBOTTOM, 2);
  };
  for (wxTextCtrl* field : {from_, to_}) {
    field->SetMinSize(wxSize(field->GetTextExtent("0000-00-00").x + FromDIP(24), -1));
  }
  labelled(korvzeit::text::kGroupingLabel, grouping_);
  labelled(korvzeit::text::kFromLabel, from_);
  labelled(korvzeit::text::kToLabel, to_);
  labelled(korvzeit::text::kProgramLabel, program_);

  table_ = new CSummaryTable(this);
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
  parent->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &COverviewPage::OnPageChanged, this);
  Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
    static bool noted = false;
    if (!noted) korvzeit::LoopProbe::Note("overview-drawn");
    noted = true;
    event.Skip();
  });
  Publish();
}

wxListCtrl* COverviewPage::Table() const { return table_; }

void COverviewPage::ShowLog(const wxString& path) {
  if (path == path_ && !path.empty()) {
    LogChanged();
    return;
  }
  path_ = path;
  Recompute();
}

// The sums stay; only the hours owed are worked out again.
void COverviewPage::SetTarget(const std::optional<int64_t>& targetSeconds) {
  target_ = targetSeconds;
  if (builder_ && !Summing() && Publish()) slices_.Run();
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

bool COverviewPage::InFront() const {
  const auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
  return book && book->GetCurrentPage() == this;
}

void COverviewPage::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  if (stale_ && InFront()) StartSumming();
}

void COverviewPage::Recompute() {
  slices_.Stop();
  follower_.Stop();
  finisher_.Drop();
  builder_.reset();
  stale_ = true;
  changedWhileSumming_ = false;
  if (path_.empty() || InFront()) StartSumming();
}

void COverviewPage::StartSumming() {
  stale_ = false;
  builder_ = std::make_shared<korvzeit::SummaryBuilder>(choice_.by);
  if (path_.empty() || !follower_.Start(path_.utf8_string())) {
    // The report names what cannot be read; the page keeps quiet about it.
    if (Publish()) slices_.Run();
    return;
  }
  if (SumSlice(korvzeit::SliceDeadline(), kFirstSliceRecords)) slices_.Run();
}

void COverviewPage::LogChanged() {
  if (stale_) {
    Recompute();
  } else if (Summing()) {
    changedWhileSumming_ = true;
  } else if (follower_.Resume()) {
    slices_.Run();
  } else {
    Recompute();
  }
}

// True while more is left to read.
bool COverviewPage::SumSlice(std::chrono::steady_clock::time_point deadline, int32_t maxRecords) {
  if (finisher_.Busy()) return TakeFinishedSums();
  const korvzeit::PeriodFilter& filter = choice_.filter;
  const auto step = follower_.Read(
      [&](const korvzeit::TimeLogRecord& record, int32_t) {
        const korvzeit::LoggedPeriod period = korvzeit::PeriodOfRecord(record);
        if (filter.Selects(period.date, period.programCode)) builder_->Add(period);
      },
      deadline, maxRecords);
  ShowProgress(step == korvzeit::LogFollower::Step::kMore);
  if (step == korvzeit::LogFollower::Step::kMore) return true;
  return Publish();
}

// The share summed in the status bar while the page sums, then "Bereit"
// again unless the bar says something else by then.
void COverviewPage::ShowProgress(bool more) {
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  if (!bar) return;
  const wxString progress = korvzeit::Text(korvzeit::text::kSummingProgress);
  if (more) {
    const int percent = static_cast<int>(int64_t{100} * (follower_.NextRecord() - 1) /
                                         std::max(1, follower_.RecordCount() - 1));
    bar->SetStatusText(wxString::Format(progress, percent));
  } else if (bar->GetStatusText().StartsWith(progress.BeforeFirst(':'))) {
    bar->SetStatusText(korvzeit::Text(korvzeit::text::kIdle));
  }
}

bool COverviewPage::Publish() {
  if (!builder_) {
    korvzeit::Summary none;
    none.by = choice_.by;
    ShowSums(ThreeTimes(std::move(none)));
    return false;
  }
  auto work = [builder = std::shared_ptr<const korvzeit::SummaryBuilder>(builder_), target = target_,
               filter = choice_.filter] { return ThreeTimes(builder->Finish(target, filter)); };
  if (follower_.RecordCount() <= kFirstSliceRecords) {
    ShowSums(work());
    return false;
  }
  finishingTarget_ = target_;
  finisher_.Start(std::move(work));
  return TakeFinishedSums();
}

bool COverviewPage::TakeFinishedSums() {
  if (!finisher_.Done()) {
    // Keeps the runner going, a little later.
    slices_.RunAfter(kFinisherLook);
    return true;
  }
  ShowSums(finisher_.Take());
  // The target changed while the rows were made.
  return finishingTarget_ != target_ && Publish();
}

COverviewPage::ShownSums COverviewPage::ThreeTimes(korvzeit::Summary summary) {
  ShownSums sums{summary, summary, std::move(summary)};
  return sums;
}

void COverviewPage::ShowSums(ShownSums sums) {
  summary_ = std::move(sums.page);
  if (builder_ && !path_.empty()) korvzeit::LoopProbe::Note("overview-summed");
  table_->Show(std::move(sums.table), !path_.empty());
  chart_->SetSummary(std::move(sums.chart));
  if (changedWhileSumming_) {
    changedWhileSumming_ = false;
    // After this slice: the runner is still in it.
    CallAfter([this] { LogChanged(); });
  }
}
