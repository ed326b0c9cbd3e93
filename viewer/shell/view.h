// The view: the report as read-only text that can be selected, copied and
// printed.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <string>

#include "report.h"
#include "report_lines.h"

class wxTextCtrl;
class wxFont;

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
  void BeginReport();
  bool EndReport();

  const korvzeit::ReportLines& Lines() const { return lines_; }

  wxTextCtrl* TextControl() const { return text_; }

  static void SetWarningHandler(WarningHandler handler);

 private:
  void InitTextControl();
  void OnCopy(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnUpdateCopy(wxUpdateUIEvent& event);
  void OnUpdateSelectAll(wxUpdateUIEvent& event);

  // Puts the report being written in the place of the one shown.
  void ShowIncoming();

  wxTextCtrl* text_ = nullptr;  // owned by the frame
  korvzeit::ReportLines lines_;     // what the view shows
  korvzeit::ReportLines incoming_;  // the report being written
  bool incomingShown_ = false;

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitView);
  wxDECLARE_EVENT_TABLE();
};
