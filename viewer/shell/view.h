// The view: the report as read-only text that can be selected, copied,
// searched and printed, kept up to date while the log grows; beside it on
// a second page the overview of the same log. Either can be exported.
#pragma once

#include <wx/docview.h>
#include <wx/fdrepdlg.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export_file.h"
#include "office_settings.h"
#include "timesheet.h"

#include "calendar_date.h"
#include "report.h"
#include "report_follower.h"
#include "report_lines.h"
#include "report_search.h"
#include "slice_runner.h"

class CKorvZeitDocManager;
class COverviewPage;
class CReportCanvas;
class wxNotebook;
class wxTextCtrl;

class CKorvZeitView : public wxView {
 public:
  // Receives the warnings instead of the message box (tests).
  using WarningHandler = std::function<void(const wxString&)>;

  CKorvZeitView() = default;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnChangeFilename() override;
  wxPrintout* OnCreatePrintout() override;

  // A failure the user must see, in a box (or to the warning handler).
  void ShowWarning(const std::string& text);

  // Empties the text.
  void Clear();
  // Shows the report of the log at path. Its lines replace what the view
  // shows once its title stands, so a file that fails before it leaves the
  // previous report in view; ShowsOpened() tells which. A long log shows
  // its first screen at once and the rest is read a slice at a time while
  // the window answers, with the progress in the status bar. False after a
  // failure the user has been warned of.
  bool OpenLog(const wxString& path);
  // The same for a set of logs read as one, as "KorvZeit --report" shows
  // several files: their reports one after another, apart by an empty
  // line; the overview sums them all. The first names the document.
  bool OpenLogs(const std::vector<wxString>& paths);
  bool ShowsOpened() const { return incomingShown_; }
  // The log changed on disk: only the appended records are read when the
  // log only grew, else the whole report again, a slice at a time; the
  // scroll position stays (or the end, when the view stood there), and
  // warnings go to the status bar, never into a box. In a set of logs,
  // changed names the one that changed: the last is read on from where it
  // grew, any other makes the set read whole again.
  void Refresh(const wxString& path, const wxString& changed = wxString());
  // Whether a log is still being read.
  bool IsReading() const { return reading_ != Reading::kNone; }

  const korvzeit::ReportLines& Lines() const { return *lines_; }
  CReportCanvas* TextControl() const { return text_; }
  COverviewPage* Overview() const { return overview_; }
  wxNotebook* Pages() const { return pages_; }
  // The log whose report is shown; empty when none is.
  const wxString& ShownLog() const { return shownLog_; }
  // Every log of the set shown, that one first.
  const std::vector<wxString>& ShownLogs() const { return shownLogs_; }

  // The overview sums with this working-time account.
  void SetOffice(const korvzeit::OfficeSettings& office);
  // Writes the page in front (the report, or the overview with its
  // grouping, filters and target) to path as kind; a failure is told as a
  // warning and leaves no file. True when the file was written.
  bool ExportTo(const wxString& path, korvzeit::ExportKind kind);

  // Datei > Arbeitszeitnachweis: writes the month's timesheet of the
  // shown log for name, with the account of Ansicht > Sollzeit, to path as
  // "KorvZeit --timesheet --pdf" writes it; a failure is told as a warning
  // and leaves no file. True when the file was written.
  bool WriteTimesheet(const korvzeit::TimesheetMonth& month, const std::string& name, const wxString& path);

  // Notes the page in front and the overview's choice in the settings
  // as the window closes.
  bool OnClose(bool deleteWindow) override;

  static void SetWarningHandler(WarningHandler handler);

  // Selects the next place that holds what, from the selection on, and
  // brings it into view; a beep and a status-bar text when there is none.
  bool FindNext(const wxString& what);

 private:
  void OnCopy(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnUpdateCopy(wxUpdateUIEvent& event);
  void OnUpdateSelectAll(wxUpdateUIEvent& event);
  static wxTextCtrl* FocusedField();
  void OnFind(wxCommandEvent& event);
  void OnFindAgain(wxCommandEvent& event);
  void OnFindDialog(wxFindDialogEvent& event);
  void OnFindDialogClose(wxFindDialogEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnTimesheet(wxCommandEvent& event);
  void OnUpdateNeedsLog(wxUpdateUIEvent& event);
  void ShowLogs(const std::vector<wxString>& paths);
  // Starts the report of the set's log index in the lines being written.
  bool StartLog(std::size_t index);
  // Reads the set's logs on from the one being read, each after the one
  // before.
  korvzeit::ReportFollower::Step ReadLogs(korvzeit::LogFollower::Clock::time_point deadline,
                                          int32_t maxRecords = INT32_MAX);
  // Why the reading failed: the first log of the set that did.
  const std::string& ReadFailure() const;
  void ShowStatus(const wxString& text);
  korvzeit::TextPlace SearchStart() const;
  static std::shared_ptr<korvzeit::ReportLines> NewLinesFor(const wxString& path);
  // Puts the report being written in the place of the one shown.
  void ShowIncoming();
  void StopReading();
  void KeepDeletedReport();
  void MarkDeleted(bool deleted);
  bool ReadSlice();
  // Takes every record, noting the first whose times are no times of a
  // day; the status bar shows that note once the log is read.
  korvzeit::RecordSelector NoteTimesOutOfRange(const wxString& path);
  bool FinishOpen(korvzeit::ReportFollower::Step step);
  wxPrintout* OverviewPrintout();
  void FinishUpdate(korvzeit::ReportFollower::Step step);
  void ShowProgress();

  wxNotebook* pages_ = nullptr;        // owned by the frame
  CReportCanvas* text_ = nullptr;      // owned by pages_
  COverviewPage* overview_ = nullptr;  // owned by pages_
  wxString shownLog_;
  std::vector<wxString> shownLogs_;
  wxString incomingLog_;  // the log of the report being written
  std::vector<wxString> incomingLogs_;  // and the set it leads
  std::size_t readingLog_ = 0;          // the set's log being read
  std::string setFailure_;              // of the first log of the set that failed
  // What the view shows; a printout keeps its own reference, so a live
  // update never changes a print job under way.
  std::shared_ptr<korvzeit::ReportLines> lines_ = std::make_shared<korvzeit::ReportLines>();
  // The lines being written: a whole report, or an update's appended ones.
  std::shared_ptr<korvzeit::ReportLines> incoming_;
  bool incomingShown_ = false;
  enum class Reading { kNone, kOpen, kWhole, kAppended };
  Reading reading_ = Reading::kNone;
  korvzeit::ReportFollower follower_;
  korvzeit::SliceRunner slices_{[this] { return ReadSlice(); }};
  bool changedWhileReading_ = false;
  // The open log was deleted; its last report is still shown.
  bool logDeleted_ = false;
  wxString timesWarning_;  // the first record of the report with times out of range
  // The first and last day of the records of the report being written and
  // of the one shown, for the print-out's heading.
  struct Days {
    std::optional<korvzeit::CalendarDate> first, last;
  };
  Days incomingDays_, shownDays_;
  wxFindReplaceData findData_{wxFR_DOWN};
  wxFindReplaceDialog* findDialog_ = nullptr;  // owned by wx while open

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitView);
  wxDECLARE_EVENT_TABLE();
};
