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

#include "export_file.h"

#include "report.h"
#include "report_lines.h"
#include "report_search.h"

class COverviewPage;
class CReportCanvas;
class wxNotebook;

class CKorvZeitView : public wxView, public korvzeit::ReportSink {
 public:
  // Receives the warnings instead of the message box (tests).
  using WarningHandler = std::function<void(const wxString&)>;

  CKorvZeitView() = default;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnChangeFilename() override;
  wxPrintout* OnCreatePrintout() override;

  // korvzeit::ReportSink
  void AppendLine(const std::string& text) override;
  void ShowWarning(const std::string& text) override;

  // Empties the text.
  void Clear();
  // A report is written between these two. Its lines replace what the view
  // shows once the first of them stands (or before a warning), so a file
  // that fails before its first line leaves the previous report in view.
  // EndReport tells whether the view now shows the new report.
  void BeginReport(const wxString& path);
  bool EndReport();
  // Writes the report again into the place of the one shown, keeping the
  // scroll position (or the end, when the view stood there); warnings go
  // to the status bar, never into a box.
  void Refresh(const wxString& path);
  // Takes every record, noting the first whose times are no times of a
  // day; EndReport and Refresh show that note in the status bar.
  korvzeit::RecordSelector NoteTimesOutOfRange(const wxString& path);

  const korvzeit::ReportLines& Lines() const { return *lines_; }
  CReportCanvas* TextControl() const { return text_; }
  COverviewPage* Overview() const { return overview_; }
  wxNotebook* Pages() const { return pages_; }
  // The log whose report is shown; empty when none is.
  const wxString& ShownLog() const { return shownLog_; }

  // The overview sums against this target (nothing for none).
  void SetTarget(const std::optional<int64_t>& targetSeconds);
  // Writes the page in front (the report, or the overview with its
  // grouping, filters and target) to path as kind; a failure is told as a
  // warning and leaves no file. True when the file was written.
  bool ExportTo(const wxString& path, korvzeit::ExportKind kind);

  static void SetWarningHandler(WarningHandler handler);

  // Selects the next place that holds what, from the selection on, and
  // brings it into view; a beep and a status-bar text when there is none.
  bool FindNext(const wxString& what);

 private:
  void OnCopy(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnUpdateCopy(wxUpdateUIEvent& event);
  void OnUpdateSelectAll(wxUpdateUIEvent& event);
  void OnFind(wxCommandEvent& event);
  void OnFindAgain(wxCommandEvent& event);
  void OnFindDialog(wxFindDialogEvent& event);
  void OnFindDialogClose(wxFindDialogEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnUpdateExport(wxUpdateUIEvent& event);
  void ShowLog(const wxString& path);
  void ShowStatus(const wxString& text);
  korvzeit::TextPlace SearchStart() const;
  static std::shared_ptr<korvzeit::ReportLines> NewLinesFor(const wxString& path);
  void ShowFirstScreen();
  // Puts the report being written in the place of the one shown.
  void ShowIncoming();

  wxNotebook* pages_ = nullptr;        // owned by the frame
  CReportCanvas* text_ = nullptr;      // owned by pages_
  COverviewPage* overview_ = nullptr;  // owned by pages_
  wxString shownLog_;
  wxString incomingLog_;  // the log of the report being written
  // What the view shows; a printout keeps its own reference, so a live
  // update never changes a print job under way.
  std::shared_ptr<const korvzeit::ReportLines> lines_ = std::make_shared<korvzeit::ReportLines>();
  std::shared_ptr<korvzeit::ReportLines> incoming_;  // the report being written
  bool incomingShown_ = false;
  // While a live update writes, warnings go to the status bar.
  bool quiet_ = false;
  wxString quietWarning_;
  wxString timesWarning_;  // the first record of the report with times out of range
  wxFindReplaceData findData_{wxFR_DOWN};
  wxFindReplaceDialog* findDialog_ = nullptr;  // owned by wx while open

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitView);
  wxDECLARE_EVENT_TABLE();
};
