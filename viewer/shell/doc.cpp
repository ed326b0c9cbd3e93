#include "doc.h"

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
  const bool result = view->OpenLog(path);
  showsLastOpened_ = view->ShowsOpened();
  Modify(false);
  return result;
}
