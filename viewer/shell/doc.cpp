#include "doc.h"

#include "report.h"
#include "resources.h"
#include "view.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKorvZeitDoc, wxDocument);

CKorvZeitView* CKorvZeitDoc::View() const {
  return dynamic_cast<CKorvZeitView*>(GetFirstView());
}

bool CKorvZeitDoc::OnNewDocument() {
  if (CKorvZeitView* view = View()) view->Clear();
  SetDocumentSaved(false);
  SetTitle(korvzeit::Text(korvzeit::text::kUntitled));
  SetFilename(wxString(), true);
  return true;
}

bool CKorvZeitDoc::OnOpenDocument(const wxString& path) {
  showsLastOpened_ = false;
  CKorvZeitView* view = View();
  if (!view) return false;
  view->BeginReport(path);
  const bool result = korvzeit::ReportWorkingTimes(*view, path.utf8_string(), view->NoteTimesOutOfRange(path));
  showsLastOpened_ = view->EndReport();
  Modify(false);
  return result;
}
