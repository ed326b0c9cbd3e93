/*
 * Builds the overview panel's fields, table and chart, and sums the open logs by the chosen
 * grouping, dates, program and split. A field change goes through ReadFields into choice_ and then
 * Recompute, which drops any running work. Once the page is in front, StartSumming creates a
 * SummaryBuilder and opens the first readable log in the LogFollower. SumSlice then feeds records
 * slice by slice under the SliceRunner, moving on log by log. Publish turns the builder into rows,
 * at once for a short log or on the finisher's thread for a long one, and ShowSums moves them into
 * the table, chart and status bar.
 */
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

#include <algorithm>

#include "absences_file.h"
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

// An unset bound gives an empty field, which ParseDateField reads back as no bound.
wxString DateText(const std::optional<korvzeit::CalendarDate>& date) {
  return date ? Utf8(korvzeit::FormatDate(*date)) : wxString();
}

}  // namespace

COverviewPage::COverviewPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  using korvzeit::Text;
  grouping_ = new wxChoice(this, wxID_ANY);
  // Entries are appended in kOverviewGroupings order, so a selection index maps straight back into
  // that array in ReadFields and Choose.
  for (korvzeit::SummaryBy by : korvzeit::kOverviewGroupings) grouping_->Append(Text(korvzeit::SummaryKeyHeading(by)));
  grouping_->SetSelection(0);
  from_ = new wxTextCtrl(this, wxID_ANY);
  to_ = new wxTextCtrl(this, wxID_ANY);
  for (wxTextCtrl* field : {from_, to_}) {
    field->SetHint(Text(korvzeit::text::kDateHint));
    field->SetToolTip(Text(korvzeit::text::kDateTip));
  }
  program_ = new wxChoice(this, wxID_ANY);
  // "All" takes index 0, so entry i + 1 is kOverviewPrograms[i]; ReadFields and Choose both rely
  // on that offset.
  program_->Append(Text(korvzeit::text::kAllPrograms));
  for (const char* name : korvzeit::kOverviewPrograms) program_->Append(Text(name));
  program_->SetSelection(0);
  split_ = new wxChoice(this, wxID_ANY);
  split_->Append(Text(korvzeit::text::kSplitNone));
  // Index 1 means split by program, as ReadFields and Choose read it.
  split_->Append(Text(korvzeit::text::kSplitByProgram));
  split_->SetSelection(0);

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
    // Wide enough for a full date in the field's own font, plus a margin scaled to the screen's
    // DPI.
    field->SetMinSize(wxSize(field->GetTextExtent("0000-00-00").x + FromDIP(24), -1));
  }
  labelled(korvzeit::text::kGroupingLabel, grouping_);
  labelled(korvzeit::text::kFromLabel, from_);
  labelled(korvzeit::text::kToLabel, to_);
  labelled(korvzeit::text::kProgramLabel, program_);
  labelled(korvzeit::text::kSplitLabel, split_);

  table_ = new CSummaryTable(this);
  chart_ = new CSummaryChart(this);

  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(fields, 0, wxEXPAND | wxALL, 4);
  page->Add(table_, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
  page->Add(chart_, 1, wxEXPAND | wxALL, 4);
  SetSizer(page);

  grouping_->Bind(wxEVT_CHOICE, &COverviewPage::OnFieldChanged, this);
  program_->Bind(wxEVT_CHOICE, &COverviewPage::OnFieldChanged, this);
  split_->Bind(wxEVT_CHOICE, &COverviewPage::OnFieldChanged, this);
  from_->Bind(wxEVT_TEXT, &COverviewPage::OnFieldChanged, this);
  to_->Bind(wxEVT_TEXT, &COverviewPage::OnFieldChanged, this);
  // Bound on the parent because the notebook sends the page-change event; the handler then checks
  // whether this page is now in front.
  parent->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &COverviewPage::OnPageChanged, this);
  Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
    // The flag is static, so the first paint is noted only once per process. Skip lets the normal
    // painting go on.
    static bool noted = false;
    if (!noted) korvzeit::LoopProbe::Note("overview-drawn");
    noted = true;
    event.Skip();
  });
  // No builder exists yet, so this shows an empty summary for the default grouping.
  Publish();
}

wxListCtrl* COverviewPage::Table() const { return table_; }

void COverviewPage::ShowLogs(const std::vector<wxString>& paths) {
  // The same non-empty list means a log changed on disk, so only the change is followed. A new
  // list, or an empty one, is summed from scratch.
  if (paths == paths_ && !paths.empty()) {
    LogChanged();
    return;
  }
  paths_ = paths;
  Recompute();
}

// The sums stay; only the hours owed are worked out again.
void COverviewPage::SetOffice(const korvzeit::OfficeSettings& office) {
  office_ = office;
  // Acts only when sums exist and no slice is running: Publish remakes the rows from the kept
  // builder, and the runner starts only if Publish reports that the finisher is making them. A
  // running sum picks up office_ when it publishes.
  if (builder_ && !Summing() && Publish()) slices_.Run();
}

void COverviewPage::Choose(const korvzeit::OverviewChoice& choice) {
  // Makes OnFieldChanged ignore anything the setters below raise, so the fields are read once, at
  // the end.
  choosing_ = true;
  for (std::size_t i = 0; i < std::size(korvzeit::kOverviewGroupings); ++i) {
    if (korvzeit::kOverviewGroupings[i] == choice.by) grouping_->SetSelection(static_cast<int>(i));
  }
  from_->ChangeValue(DateText(choice.filter.from));
  to_->ChangeValue(DateText(choice.filter.to));
  // Reset first, so a program not in the list leaves "all" selected.
  program_->SetSelection(0);
  for (std::size_t i = 0; i < std::size(korvzeit::kOverviewPrograms); ++i) {
    if (choice.filter.program == korvzeit::kOverviewPrograms[i]) program_->SetSelection(static_cast<int>(i) + 1);
  }
  split_->SetSelection(choice.splitByProgram ? 1 : 0);
  choosing_ = false;
  // Recompute runs even if ReadFields refuses a date, and then uses the choice as it was.
  ReadFields();
  Recompute();
}

korvzeit::CommandLine COverviewPage::Command() const {
  std::vector<std::string> files;
  for (const wxString& path : paths_) files.push_back(path.utf8_string());
  return korvzeit::OverviewCommand(files, choice_, office_);
}

void COverviewPage::OnFieldChanged(wxCommandEvent&) {
  if (choosing_) return;
  if (ReadFields()) Recompute();
}

bool COverviewPage::ReadFields() {
  korvzeit::OverviewChoice choice;
  const int grouping = grouping_->GetSelection();
  // -1 means nothing is selected; the default grouping, day, is then kept.
  if (grouping >= 0) choice.by = korvzeit::kOverviewGroupings[grouping];
  const int program = program_->GetSelection();
  if (program > 0) choice.filter.program = korvzeit::kOverviewPrograms[program - 1];
  // Read even while the control is disabled; OverviewCommand drops the split for other groupings.
  choice.splitByProgram = split_->GetSelection() == 1;
  // Only rows by date split, as on the command line.
  split_->Enable(choice.by == korvzeit::SummaryBy::kDay || choice.by == korvzeit::SummaryBy::kWeek ||
                 choice.by == korvzeit::SummaryBy::kMonth);
  bool valid = true;
  for (auto [field, date] : {std::pair{from_, &choice.filter.from}, std::pair{to_, &choice.filter.to}}) {
    const bool good = korvzeit::ParseDateField(field->GetValue().utf8_string(), *date);
    // A field that is not a date turns pink, and a valid one gets the system's window colour back.
    field->SetBackgroundColour(good ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) : wxColour(255, 200, 200));
    field->Refresh();
    valid = valid && good;
  }
  // A range that ends before it starts, e.g. from 2024-03-05 to 2024-03-01, marks the "to" field
  // and is refused.
  if (valid && choice.filter.from && choice.filter.to && *choice.filter.to < *choice.filter.from) {
    to_->SetBackgroundColour(wxColour(255, 200, 200));
    valid = false;
  }
  // On refusal choice_ keeps its last valid value.
  if (valid) choice_ = choice;
  return valid;
}

bool COverviewPage::InFront() const {
  // Counts as in front only when the parent is a book control showing this page; under any other
  // parent the page is never in front.
  const auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
  return book && book->GetCurrentPage() == this;
}

void COverviewPage::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  // Sums deferred while the page was hidden are started when it comes to the front.
  if (stale_ && InFront()) StartSumming();
}

void COverviewPage::Recompute() {
  // Stops the reading and drops the finisher's result before releasing the builder. The finisher's
  // work holds its own reference, so a thread still running keeps the builder alive.
  slices_.Stop();
  follower_.Stop();
  finisher_.Drop();
  builder_.reset();
  stale_ = true;
  changedWhileSumming_ = false;
  // With no logs the empty result is made at once, even behind another page; otherwise summing
  // waits for OnPageChanged.
  if (paths_.empty() || InFront()) StartSumming();
}

void COverviewPage::StartSumming() {
  stale_ = false;
  const korvzeit::CommandLine command = Command();
  // A new builder for the grouping and split of this command; periods of every log in the set go
  // into it.
  builder_ = std::make_shared<korvzeit::SummaryBuilder>(choice_.by, command.splitByProgram);
  builder_->NameFiles(command.files);
  if (!StartReadableLog(0)) {
    // The report names what cannot be read; the page keeps quiet about it.
    if (Publish()) slices_.Run();
    return;
  }
  // The first slice runs now with at most 1000 records, so a short log is done before this
  // returns; the runner takes any rest with no record limit.
  if (SumSlice(korvzeit::SliceDeadline(), kFirstSliceRecords)) slices_.Run();
}

// A log that cannot be read is named in the report; the set's others are
// summed.
bool COverviewPage::StartReadableLog(std::size_t from) {
  // readingLog_ is kept as a member so SumSlice can tag periods with their file index and carry on
  // from the next log.
  for (readingLog_ = from; readingLog_ < paths_.size(); ++readingLog_) {
    if (follower_.Start(paths_[readingLog_].utf8_string())) return true;
  }
  return false;
}

// A set of logs is summed whole again when any of them changed; a single
// log only from where it grew.
void COverviewPage::LogChanged() {
  // Stale sums, or a set of several logs, are summed again in full. A single log that changes
  // mid-sum is noted and picked up after ShowSums. Otherwise the follower resumes from where it
  // stopped, and a failed resume sums from the start.
  if (stale_ || paths_.size() > 1) {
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
  // While the finisher makes rows, each slice only looks whether they are done.
  if (finisher_.Busy()) return TakeFinishedSums();
  const korvzeit::PeriodFilter& filter = choice_.filter;
  const auto step = follower_.Read(
      [&](const korvzeit::TimeLogRecord& record, int32_t) {
        korvzeit::LoggedPeriod period = korvzeit::PeriodOfRecord(record);
        // The index within the set, for the rows per file.
        period.file = readingLog_;
        // The date range and program filter are applied before a period reaches the builder.
        if (filter.Selects(period.date, period.programCode)) builder_->Add(period);
      },
      deadline, maxRecords);
  // The set's next log, in the next slice.
  if (step != korvzeit::LogFollower::Step::kMore && StartReadableLog(readingLog_ + 1)) {
    ShowProgress(true);
    return true;
  }
  ShowProgress(step == korvzeit::LogFollower::Step::kMore);
  if (step == korvzeit::LogFollower::Step::kMore) return true;
  // True only when the finisher takes the rows, which keeps the runner polling.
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
    // Progress of the current log, computed in 64 bits: record 501 of 1001 gives 100 * 500 / 1000
    // = 50. The max with 1 keeps a one-record log from dividing by zero.
    const int percent = static_cast<int>(int64_t{100} * (follower_.NextRecord() - 1) /
                                         std::max(1, follower_.RecordCount() - 1));
    bar->SetStatusText(wxString::Format(progress, percent));
  } else if (bar->GetStatusText().StartsWith(progress.BeforeFirst(':'))) {
    bar->SetStatusText(korvzeit::Text(korvzeit::text::kIdle));
  }
}

// The rows as "KorvZeit --summary" makes them of the periods summed: a
// short log's at once, a long log's on the finisher's thread. What cannot
// be read of the absences stands in the status bar, and the rows owe as
// without them, as on the command line.
bool COverviewPage::Publish() {
  // Without a builder, an empty summary with the chosen grouping is shown and no runner is needed.
  if (!builder_) {
    korvzeit::Summary none;
    none.by = choice_.by;
    ShowSums(ThreeTimes(std::move(none)));
    return false;
  }
  // Messages from reading the absences now and from the finisher later land in this one shared
  // vector, which ShowSums puts in the status bar.
  auto told = std::make_shared<std::vector<std::string>>();
  const korvzeit::PeriodMessage tell = [told](const std::string& text) { told->push_back(text); };
  const korvzeit::CommandLine command = Command();
  bool complete = true;
  // The absences are read here on the loop thread; the shared pointer lets every copy of the work
  // closure use the same list.
  auto absences = std::make_shared<const std::optional<korvzeit::AbsenceList>>(
      korvzeit::ReadAbsencesOption(command.absencesPath, tell, complete));
  // Captures a const pointer to the builder, a copy of the command and the shared pieces, but not
  // the page, so the work can run on another thread.
  auto work = [builder = std::shared_ptr<const korvzeit::SummaryBuilder>(builder_), command, absences, told, tell] {
    korvzeit::BuiltSummary built;
    // A null pointer means no absences were read, so the rows owe as if there were none.
    korvzeit::FinishSummary(command, *builder, *absences ? &**absences : nullptr, tell, built);
    // A refusal is passed on as a message, and whatever summary was built is still shown.
    if (built.refusal) tell(*built.refusal);
    ShownSums sums = ThreeTimes(std::move(built.summary));
    sums.told = std::move(*told);
    return sums;
  };
  // A log of at most 1000 records is finished here on the loop; returning false lets the runner
  // stop.
  if (follower_.RecordCount() <= kFirstSliceRecords) {
    ShowSums(work());
    return false;
  }
  // Remembers the settings the work was made with, so a later change can be detected.
  finishingOffice_ = office_;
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
  // The settings changed while the rows were made.
  return finishingOffice_ != office_ && Publish();
}

COverviewPage::ShownSums COverviewPage::ThreeTimes(korvzeit::Summary summary) {
  // Two copies and one move, so each of the three consumers can take its own by move.
  ShownSums sums{summary, summary, std::move(summary), {}};
  return sums;
}

void COverviewPage::ShowSums(ShownSums sums) {
  summary_ = std::move(sums.page);
  // Noted only for real sums, not for the empty or unread state.
  if (builder_ && !paths_.empty()) korvzeit::LoopProbe::Note("overview-summed");
  table_->Show(std::move(sums.table), !paths_.empty());
  chart_->SetSummary(std::move(sums.chart));
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  if (wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr) {
    // Each message overwrites the previous one, so the last stands; newlines become spaces for the
    // one-line bar.
    for (std::string& text : sums.told) {
      std::replace(text.begin(), text.end(), '\n', ' ');
      bar->SetStatusText(Utf8(text));
    }
  }
  if (changedWhileSumming_) {
    changedWhileSumming_ = false;
    // After this slice: the runner is still in it.
    CallAfter([this] { LogChanged(); });
  }
}

std::optional<korvzeit::BuiltSummary> COverviewPage::Summed() const {
  // Nothing while stale, still summing, without a builder or logs, or after a follower failure.
  // The first and last dates come from the builder.
  if (stale_ || Summing() || !builder_ || paths_.empty() || !follower_.Failure().empty()) return std::nullopt;
  korvzeit::BuiltSummary built;
  built.summary = summary_;
  built.first = builder_->FirstDate();
  built.last = builder_->LastDate();
  return built;
}
