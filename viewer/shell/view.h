// The view: the report as read-only text that can be selected, copied,
// searched and printed, kept up to date while the log grows.
#pragma once

#include <wx/docview.h>
#include <wx/fdrepdlg.h>

#include <functional>
#include <memory>
#include <string>

#include "report.h"
#include "report_lines.h"
#include "report_search.h"

class CReportCanvas;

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

  const korvzeit::ReportLines& Lines() const { return *lines_; }
  CReportCanvas* TextControl() const { return text_; }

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
  void ShowStatus(const wxString& text);
  korvzeit::TextPlace SearchStart() const;
  static std::shared_ptr<korvzeit::ReportLines> NewLinesFor(const wxString& path);
  void ShowFirstScreen();
  // Puts the report being written in the place of the one shown.
  void ShowIncoming();

  CReportCanvas* text_ = nullptr;  // owned by the frame
  // What the view shows; a printout keeps its own reference, so a live
  // update never changes a print job under way.
  std::shared_ptr<const korvzeit::ReportLines> lines_ = std::make_shared<korvzeit::ReportLines>();
  std::shared_ptr<korvzeit::ReportLines> incoming_;  // the report being written
  bool incomingShown_ = false;
  // While a live update writes, warnings go to the status bar.
  bool quiet_ = false;
  wxString quietWarning_;
  wxFindReplaceData findData_{wxFR_DOWN};
  wxFindReplaceDialog* findDialog_ = nullptr;  // owned by wx while open

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitView);
  wxDECLARE_EVENT_TABLE();
};
