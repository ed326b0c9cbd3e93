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

  CKorvZeitView* View() const;

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitDoc);
};
