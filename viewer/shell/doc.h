// The document: one time log, shown as its working-time report. It is
// only ever read, so it is never modified and never asks to be saved.
#pragma once

#include <wx/docview.h>

class CKorvZeitView;

class CKorvZeitDoc : public wxDocument {
 public:
  CKorvZeitDoc() = default;

  // Empties the view; the title becomes "Unbenannt".
  bool OnNewDocument() override;
  // Writes the report of the log at path into the view; false after an
  // open or read failure (the user has been warned).
  bool OnOpenDocument(const wxString& path) override;
  bool IsModified() const override { return false; }
  // Whether the last open put its file's report in view: always after a
  // success, and after a read failure that left a partial report.
  bool ShowsLastOpened() const { return showsLastOpened_; }

  CKorvZeitView* View() const;

 private:
  bool showsLastOpened_ = false;

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitDoc);
};
