#include "view.h"

#include <filesystem>

#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

#include "doc.h"
#include "docmanager.h"
#include "log_watch.h"
#include "loop_probe.h"
#include "overview_page.h"
#include "pdf_mode.h"
#include "pdf_printout.h"
#include "period_set.h"
#include "printout.h"
#include "report_canvas.h"
#include "resources.h"
#include "timesheet_dialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKorvZeitView, wxView);

wxBEGIN_EVENT_TABLE(CKorvZeitView, wxView)
  EVT_MENU(wxID_COPY, CKorvZeitView::OnCopy)
  EVT_MENU(wxID_SELECTALL, CKorvZeitView::OnSelectAll)
  EVT_UPDATE_UI(wxID_COPY, CKorvZeitView::OnUpdateCopy)
  EVT_UPDATE_UI(wxID_SELECTALL, CKorvZeitView::OnUpdateSelectAll)
  EVT_MENU(wxID_FIND, CKorvZeitView::OnFind)
  EVT_MENU(korvzeit::ID_EDIT_FIND_NEXT, CKorvZeitView::OnFindAgain)
  EVT_FIND(wxID_ANY, CKorvZeitView::OnFindDialog)
  EVT_FIND_NEXT(wxID_ANY, CKorvZeitView::OnFindDialog)
  EVT_FIND_CLOSE(wxID_ANY, CKorvZeitView::OnFindDialogClose)
  EVT_MENU(korvzeit::ID_FILE_EXPORT, CKorvZeitView::OnExport)
  EVT_UPDATE_UI(korvzeit::ID_FILE_EXPORT, CKorvZeitView::OnUpdateNeedsLog)
  EVT_MENU(korvzeit::ID_FILE_TIMESHEET, CKorvZeitView::OnTimesheet)
  EVT_UPDATE_UI(korvzeit::ID_FILE_TIMESHEET, CKorvZeitView::OnUpdateNeedsLog)
  EVT_UPDATE_UI(wxID_PREVIEW, CKorvZeitView::OnUpdateNeedsLog)
  EVT_UPDATE_UI(wxID_PRINT, CKorvZeitView::OnUpdateNeedsLog)
wxEND_EVENT_TABLE()

namespace {

// More than a screen holds, and more than a short log has: such a log is
// read whole before the open returns.
constexpr int32_t kFirstSliceRecords = 1000;

CKorvZeitView::WarningHandler& Handler() {
  static CKorvZeitView::WarningHandler handler;
  return handler;
}

// Files dropped on the text open like files chosen in the open dialog.
class DropTarget : public wxFileDropTarget {
 public:
  explicit DropTarget(CKorvZeitDocManager& manager) : manager_(manager) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    for (const wxString& file : files) manager_.OpenReport(file);
    return true;
  }

 private:
  CKorvZeitDocManager& manager_;
};

}  // namespace

void CKorvZeitView::SetWarningHandler(WarningHandler handler) {
  Handler() = std::move(handler);
}

bool CKorvZeitView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxWindow* frame = wxTheApp->GetTopWindow();
  if (!frame) return false;
  SetFrame(frame);
  pages_ = new wxNotebook(frame, wxID_ANY);
  // Read-only, in the report's fixed-pitch face.
  text_ = new CReportCanvas(pages_);
  overview_ = new COverviewPage(pages_);
  pages_->AddPage(text_, korvzeit::Text(korvzeit::text::kReportPage), true);
  pages_->AddPage(overview_, korvzeit::Text(korvzeit::text::kOverviewPage));
  if (auto* manager = dynamic_cast<CKorvZeitDocManager*>(doc->GetDocumentManager())) {
    text_->SetDropTarget(new DropTarget(*manager));
    overview_->SetDropTarget(new DropTarget(*manager));
    overview_->SetOffice(manager->Settings().office);
    overview_->Choose(manager->Settings().overview);
    pages_->SetSelection(static_cast<size_t>(manager->Settings().page));
  }
  frame->Layout();
  Activate(true);
  return true;
}

bool CKorvZeitView::OnClose(bool deleteWindow) {
  if (auto* manager = dynamic_cast<CKorvZeitDocManager*>(GetDocumentManager()))
    manager->RememberPages(pages_->GetSelection() == 1 ? 1 : 0, overview_->Choice());
  return wxView::OnClose(deleteWindow);
}

void CKorvZeitView::OnDraw(wxDC*) {
  // The canvas draws itself; printing has its own printout.
}

void CKorvZeitView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame(); frame && GetDocument()) {
    const wxString mark = logDeleted_ ? korvzeit::Text(korvzeit::text::kDeletedMark) : wxString();
    frame->SetLabel(GetDocument()->GetUserReadableName() + mark + " - " +
                    korvzeit::Text(korvzeit::text::kAppTitle));
  }
}

// The page in front: the report, or the overview's summary as the PDF of
// its settings lays it out.
wxPrintout* CKorvZeitView::OnCreatePrintout() {
  if (pages_->GetCurrentPage() == overview_) return OverviewPrintout();
  korvzeit::CommandLine command;
  command.files.push_back(shownLog_.utf8_string());
  return new CKorvZeitPrintout(GetDocument()->GetUserReadableName(), lines_,
                               korvzeit::PdfHeading(command, shownDays_.first, shownDays_.last));
}

// The summary the page shows, or while it is still being made the log's
// read now; nothing, after a warning, when its PDF would not be written.
wxPrintout* CKorvZeitView::OverviewPrintout() {
  std::string messages;
  const korvzeit::CommandLine command = overview_->Command();
  const std::optional<korvzeit::BuiltSummary> shown = overview_->Summed();
  korvzeit::BuiltPdf pdf = shown ? korvzeit::SummaryPdfContent(command, *shown)
                                 : korvzeit::BuildPdfContent(command, [&messages](const std::string& text) {
                                     messages += (messages.empty() ? "" : "\n") + text;
                                   });
  if (pdf.refusal || !pdf.complete) {
    ShowWarning(pdf.refusal ? *pdf.refusal : messages);
    return nullptr;
  }
  return new CPdfPrintout(GetDocument()->GetUserReadableName(), std::move(pdf.content));
}

// Room for the lines the log's size promises (one line a record, some 64
// bytes each, and the five lines around them), and as much again for the
// records appended while it is open: these go in place instead of copying
// the whole report to a larger block on the window's time. Room not yet
// written costs address space only, no memory. A log that is cut short or
// lies about its size only costs a little more or less room.
std::shared_ptr<korvzeit::ReportLines> CKorvZeitView::NewLinesFor(const wxString& path) {
  auto lines = std::make_shared<korvzeit::ReportLines>();
  const korvzeit::FileStamp stamp = korvzeit::StampOf(path);
  constexpr int64_t kLargestReserved = int64_t{1} << 31;
  if (stamp.size > 0 && stamp.size < kLargestReserved) {
    const auto records = static_cast<std::size_t>(stamp.size / 56) * 2;
    lines->Reserve(records + 5, (records + 5) * 64);
  }
  return lines;
}

void CKorvZeitView::ShowWarning(const std::string& text) {
  const wxString message = wxString::FromUTF8(text.data(), text.size());
  if (Handler()) {
    Handler()(message);
    return;
  }
  wxBell();
  wxMessageBox(message, korvzeit::Text(korvzeit::text::kAppTitle), wxOK | wxICON_EXCLAMATION);
}

void CKorvZeitView::Clear() {
  StopReading();
  lines_ = std::make_shared<korvzeit::ReportLines>();
  text_->SetLines(lines_);
  ShowLogs({});
}

void CKorvZeitView::ShowLogs(const std::vector<wxString>& paths) {
  shownLogs_ = paths;
  shownLog_ = paths.empty() ? wxString() : paths.front();
  overview_->ShowLogs(paths);
}

void CKorvZeitView::SetOffice(const korvzeit::OfficeSettings& office) {
  overview_->SetOffice(office);
}

void CKorvZeitView::StopReading() {
  slices_.Stop();
  follower_.Stop();
  reading_ = Reading::kNone;
  incoming_.reset();
  changedWhileReading_ = false;
  logDeleted_ = false;
}

// The last report of a deleted log stays in view, marked in the title,
// until the file comes back or another log is opened.
void CKorvZeitView::KeepDeletedReport() {
  incoming_.reset();
  ShowStatus(wxString::FromUTF8(follower_.Log().Failure()).BeforeFirst('\n'));
  MarkDeleted(true);
}

void CKorvZeitView::MarkDeleted(bool deleted) {
  if (logDeleted_ == deleted) return;
  logDeleted_ = deleted;
  OnChangeFilename();
}

bool CKorvZeitView::OpenLog(const wxString& path) { return OpenLogs({path}); }

bool CKorvZeitView::OpenLogs(const std::vector<wxString>& paths) {
  StopReading();
  if (paths.empty()) return false;
  incoming_ = NewLinesFor(paths.front());
  incomingLog_ = paths.front();
  incomingLogs_ = paths;
  incomingShown_ = false;
  if (!StartLog(0)) return FinishOpen(korvzeit::ReportFollower::Step::kFailed);
  reading_ = Reading::kOpen;
  // A short log is read at once; a long one shows its first screen now.
  const auto step = ReadLogs(korvzeit::SliceDeadline(), kFirstSliceRecords);
  if (step != korvzeit::ReportFollower::Step::kMore) return FinishOpen(step);
  ShowIncoming();
  text_->Update();
  ShowProgress();
  slices_.Run();
  return true;
}

bool CKorvZeitView::StartLog(std::size_t index) {
  readingLog_ = index;
  if (index == 0) {
    timesWarning_.clear();
    incomingDays_ = Days{};
    setFailure_.clear();
  }
  const wxString& path = incomingLogs_[index];
  return follower_.Start(path.utf8_string(), *incoming_, NoteTimesOutOfRange(path));
}

korvzeit::ReportFollower::Step CKorvZeitView::ReadLogs(korvzeit::LogFollower::Clock::time_point deadline,
                                                       int32_t maxRecords) {
  using Step = korvzeit::ReportFollower::Step;
  // A log that fails is told once the set is read; the others are read
  // as on the command line.
  const auto noteFailure = [this] {
    if (setFailure_.empty()) setFailure_ = follower_.Log().Failure();
  };
  for (;;) {
    const Step step = follower_.Read(deadline, maxRecords);
    if (step == Step::kMore) return step;
    if (step == Step::kFailed) noteFailure();
    bool started = false;
    while (!started && readingLog_ + 1 < incomingLogs_.size()) {
      // Reports of several logs stand apart by an empty line.
      incoming_->Append("");
      started = StartLog(readingLog_ + 1);
      if (!started) noteFailure();
    }
    if (!started) return setFailure_.empty() ? Step::kDone : Step::kFailed;
    if (korvzeit::LogFollower::Clock::now() >= deadline) return Step::kMore;
  }
}

const std::string& CKorvZeitView::ReadFailure() const {
  return setFailure_.empty() ? follower_.Log().Failure() : setFailure_;
}

korvzeit::RecordSelector CKorvZeitView::NoteTimesOutOfRange(const wxString& path) {
  return [this, log = path.utf8_string()](const korvzeit::TimeLogRecord& record, int32_t index) {
    if (const auto day = korvzeit::DateOfRecord(record)) {
      if (!incomingDays_.first || *day < *incomingDays_.first) incomingDays_.first = day;
      if (!incomingDays_.last || *incomingDays_.last < *day) incomingDays_.last = day;
    }
    if (!timesWarning_.empty()) return true;
    if (auto warning = korvzeit::OutOfRangeTimesWarning(log, index, record)) {
      timesWarning_ = wxString::FromUTF8(warning->data(), warning->size());
    }
    return true;
  };
}

// What the report wrote stands in the view before a warning is shown.
bool CKorvZeitView::FinishOpen(korvzeit::ReportFollower::Step step) {
  reading_ = Reading::kNone;
  if (incomingShown_) {
    text_->ReplaceLines(lines_);
    shownDays_ = incomingDays_;
  } else if (incoming_ && !incoming_->Empty()) {
    ShowIncoming();
  }
  incoming_.reset();
  ShowStatus(incomingShown_ ? timesWarning_ : wxString());
  const bool complete = step == korvzeit::ReportFollower::Step::kDone;
  korvzeit::LoopProbe::Note("report-read");
  if (!complete) ShowWarning(ReadFailure());
  if (changedWhileReading_) Refresh(shownLog_);
  return complete;
}

void CKorvZeitView::ShowIncoming() {
  lines_ = incoming_;
  shownDays_ = incomingDays_;
  incomingShown_ = true;
  text_->SetLines(lines_);
  ShowLogs(incomingLogs_);
}

void CKorvZeitView::Refresh(const wxString& path, const wxString& changed) {
  if (reading_ != Reading::kNone) {
    changedWhileReading_ = true;
    return;
  }
  changedWhileReading_ = false;
  incomingLog_ = path;
  const bool set = path == shownLog_ && shownLogs_.size() > 1;
  incomingLogs_ = set ? shownLogs_ : std::vector<wxString>{path};
  // Only the last log's lines end the report, so only it is read on from
  // where it grew; a change to any other reads the set whole again.
  const wxString& last = incomingLogs_.back();
  const bool lastChanged = (changed.empty() ? path : changed) == last;
  incoming_ = std::make_shared<korvzeit::ReportLines>();
  if (lastChanged && path == shownLog_ && follower_.Log().Path() == last.utf8_string() &&
      follower_.Resume(*incoming_)) {
    reading_ = Reading::kAppended;
  } else {
    incoming_ = NewLinesFor(path);
    if (!StartLog(0)) {
      std::error_code error;
      if (path == shownLog_ && !std::filesystem::exists(std::filesystem::path(path.utf8_string()), error)) {
        KeepDeletedReport();
        return;
      }
      FinishUpdate(korvzeit::ReportFollower::Step::kFailed);
      return;
    }
    reading_ = Reading::kWhole;
  }
  slices_.Run();
}

bool CKorvZeitView::ReadSlice() {
  const auto step = ReadLogs(korvzeit::SliceDeadline());
  if (step == korvzeit::ReportFollower::Step::kMore) {
    if (reading_ == Reading::kOpen) text_->ReplaceLines(lines_);
    ShowProgress();
    return true;
  }
  if (reading_ == Reading::kOpen) {
    FinishOpen(step);
  } else {
    FinishUpdate(step);
  }
  return false;
}

// The appended records' lines take the place of the old closing lines, in
// the lines shown unless a print job holds them.
void CKorvZeitView::FinishUpdate(korvzeit::ReportFollower::Step step) {
  const bool followEnd = text_->FollowsEnd();
  if (reading_ == Reading::kAppended) {
    if (lines_.use_count() > 2) lines_ = std::make_shared<korvzeit::ReportLines>(*lines_);
    lines_->Truncate(lines_->Count() - std::min(lines_->Count(), korvzeit::ReportFollower::kClosingLines));
    lines_->AppendAll(*incoming_);
  } else {
    lines_ = incoming_;
  }
  shownDays_ = incomingDays_;
  reading_ = Reading::kNone;
  incoming_.reset();
  text_->ReplaceLines(lines_, followEnd);
  korvzeit::LoopProbe::Note("report-updated");
  ShowLogs(incomingLogs_);
  MarkDeleted(false);
  // The first line of a warning is the message itself.
  const bool complete = step == korvzeit::ReportFollower::Step::kDone;
  ShowStatus(complete ? timesWarning_ : wxString::FromUTF8(ReadFailure()).BeforeFirst('\n'));
  if (changedWhileReading_) Refresh(incomingLog_);
}

void CKorvZeitView::ShowProgress() {
  const korvzeit::LogFollower& log = follower_.Log();
  const int percent = log.RecordCount() > 1
                          ? static_cast<int>(int64_t{100} * (log.NextRecord() - 1) / (log.RecordCount() - 1))
                          : 0;
  ShowStatus(wxString::Format(korvzeit::Text(korvzeit::text::kReadingProgress), percent));
}

void CKorvZeitView::OnCopy(wxCommandEvent&) {
  if (wxTextCtrl* field = FocusedField()) {
    field->Copy();
    return;
  }
  text_->Copy();
}

void CKorvZeitView::OnSelectAll(wxCommandEvent&) {
  if (wxTextCtrl* field = FocusedField()) {
    field->SelectAll();
    return;
  }
  text_->SelectAll();
}

void CKorvZeitView::OnUpdateCopy(wxUpdateUIEvent& event) {
  const wxTextCtrl* field = FocusedField();
  event.Enable(field ? field->CanCopy() : text_->HasSelection());
}

void CKorvZeitView::OnUpdateSelectAll(wxUpdateUIEvent& event) {
  event.Enable(FocusedField() || !text_->IsEmpty());
}

// A text field in focus (the overview's dates) owns the editing keys.
wxTextCtrl* CKorvZeitView::FocusedField() { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()); }

void CKorvZeitView::OnFind(wxCommandEvent&) {
  if (findDialog_) {
    findDialog_->Raise();
    return;
  }
  // Searching forward is all the report needs.
  findDialog_ = new wxFindReplaceDialog(GetFrame(), &findData_, korvzeit::Text(korvzeit::text::kFindTitle),
                                        wxFR_NOUPDOWN | wxFR_NOMATCHCASE | wxFR_NOWHOLEWORD);
  findDialog_->Show();
}

void CKorvZeitView::OnFindAgain(wxCommandEvent& event) {
  if (findData_.GetFindString().empty()) {
    OnFind(event);
    return;
  }
  FindNext(findData_.GetFindString());
}

void CKorvZeitView::OnFindDialog(wxFindDialogEvent& event) { FindNext(event.GetFindString()); }

void CKorvZeitView::OnFindDialogClose(wxFindDialogEvent&) {
  if (findDialog_) findDialog_->Destroy();
  findDialog_ = nullptr;
}

bool CKorvZeitView::FindNext(const wxString& what) {
  findData_.SetFindString(what);
  const auto match = korvzeit::FindText(*lines_, what.utf8_string(), SearchStart());
  if (!match) {
    wxBell();
    ShowStatus(wxString::Format(korvzeit::Text(korvzeit::text::kNotFound), what));
    return false;
  }
  // Suchen searches the report, which comes to the front for it.
  if (pages_->GetCurrentPage() != text_) pages_->SetSelection(0);
  const korvzeit::TextPlace end{match->start.line, match->start.column + match->length};
  text_->Select(match->start, end);
  text_->ShowPlace(end);
  text_->ShowPlace(match->start);
  ShowStatus(wxString());
  return true;
}

void CKorvZeitView::ShowStatus(const wxString& text) {
  if (auto* frame = dynamic_cast<wxFrame*>(GetFrame()))
    frame->SetStatusText(text.empty() ? korvzeit::Text(korvzeit::text::kIdle) : text, korvzeit::kPanePrompt);
}

// Just after the start of the selection, so that the next search does not
// find the same place again; the caret when nothing is selected.
korvzeit::TextPlace CKorvZeitView::SearchStart() const {
  korvzeit::TextPlace start = text_->HasSelection() ? text_->SelectionStart() : text_->Caret();
  if (text_->HasSelection()) ++start.column;
  return start;
}

// Exporting, the timesheet, previewing and printing take a log's report.
void CKorvZeitView::OnUpdateNeedsLog(wxUpdateUIEvent& event) { event.Enable(!shownLog_.empty()); }

void CKorvZeitView::OnExport(wxCommandEvent&) {
  static constexpr korvzeit::ExportKind kinds[] = {korvzeit::ExportKind::kCsv, korvzeit::ExportKind::kJson,
                                                   korvzeit::ExportKind::kPdf};
  static constexpr const char* extensions[] = {".csv", ".json", ".pdf"};
  wxFileDialog dialog(GetFrame(), korvzeit::Text(korvzeit::text::kExportTitle), wxString(), wxString(),
                      korvzeit::Text(korvzeit::text::kExportFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  wxString path = dialog.GetPath();
  const int index = std::clamp(dialog.GetFilterIndex(), 0, 2);
  // A name with the extension of another format is written in that format.
  std::optional<korvzeit::ExportKind> kind = korvzeit::ExportKindOfName(path.utf8_string());
  if (!kind) {
    path += extensions[index];
    kind = kinds[index];
  }
  ExportTo(path, *kind);
}

bool CKorvZeitView::ExportTo(const wxString& path, korvzeit::ExportKind kind) {
  korvzeit::CommandLine command;
  if (pages_->GetCurrentPage() == overview_) {
    command = overview_->Command();
  } else {
    for (const wxString& log : shownLogs_) command.files.push_back(log.utf8_string());
  }
  const std::optional<std::string> error = korvzeit::ExportToFile(command, kind, path.utf8_string());
  if (!error) {
    ShowStatus(wxString());
    return true;
  }
  ShowWarning(*error);
  return false;
}

void CKorvZeitView::OnTimesheet(wxCommandEvent&) {
  auto* manager = dynamic_cast<CKorvZeitDocManager*>(GetDocumentManager());
  if (!manager || shownLog_.empty()) return;
  CTimesheetDialog choice(GetFrame(), korvzeit::DefaultTimesheetMonth(shownLog_.utf8_string()),
                          manager->Settings().timesheetName);
  korvzeit::TimesheetMonth month;
  std::string name;
  if (choice.ShowModal() != wxID_OK || !choice.Read(month, name)) return;
  manager->RememberTimesheetName(name);
  wxFileDialog dialog(GetFrame(), korvzeit::Text(korvzeit::text::kTimesheetTitle), wxString(),
                      wxString::Format("Arbeitszeitnachweis-%04d-%02d.pdf", month.year, month.month),
                      korvzeit::Text(korvzeit::text::kTimesheetFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  wxString path = dialog.GetPath();
  if (korvzeit::ExportKindOfName(path.utf8_string()) != korvzeit::ExportKind::kPdf) path += ".pdf";
  WriteTimesheet(month, name, path);
}

bool CKorvZeitView::WriteTimesheet(const korvzeit::TimesheetMonth& month, const std::string& name,
                                   const wxString& path) {
  auto* manager = dynamic_cast<CKorvZeitDocManager*>(GetDocumentManager());
  if (!manager) return false;
  wxBusyCursor busy;
  const std::optional<std::string> error = korvzeit::ExportTimesheet(
      month, name, manager->Settings().office, shownLog_.utf8_string(), path.utf8_string());
  if (!error) {
    ShowStatus(wxString());
    return true;
  }
  ShowWarning(*error);
  return false;
}
