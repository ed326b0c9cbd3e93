// The view: the report as read-only text that can be selected, copied and
// printed.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <string>

#include "report.h"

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
  // Puts lines still held back into the control.
  void Flush();

  wxTextCtrl* TextControl() const { return text_; }

  static void SetWarningHandler(WarningHandler handler);

 private:
  void InitTextControl();
  void OnCopy(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnUpdateCopy(wxUpdateUIEvent& event);
  void OnUpdateSelectAll(wxUpdateUIEvent& event);

  wxTextCtrl* text_ = nullptr;  // owned by the frame
  // Lines appended but not yet in the control: a long report goes in in
  // large pieces, which is much faster than line by line.
  wxString pending_;

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitView);
  wxDECLARE_EVENT_TABLE();
};
