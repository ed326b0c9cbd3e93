#include "view.h"

#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "doc.h"
#include "docmanager.h"
#include "printout.h"
#include "resources.h"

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
wxEND_EVENT_TABLE()

namespace {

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
  text_ = new wxTextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_DONTWRAP | wxTE_NOHIDESEL);
  InitTextControl();
  if (auto* manager = dynamic_cast<CKorvZeitDocManager*>(doc->GetDocumentManager()))
    text_->SetDropTarget(new DropTarget(*manager));
  frame->Layout();
  Activate(true);
  return true;
}

void CKorvZeitView::InitTextControl() {
  // The user may select and copy, never change the text.
  text_->SetEditable(false);
  // The report's columns line up only in a fixed-pitch face.
  text_->SetFont(korvzeit::ReportFont());
}

void CKorvZeitView::OnDraw(wxDC*) {
  // The text control draws itself; printing has its own printout.
}

void CKorvZeitView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame(); frame && GetDocument()) {
    frame->SetLabel(GetDocument()->GetUserReadableName() + " - " +
                    korvzeit::Text(korvzeit::text::kAppTitle));
  }
}

wxPrintout* CKorvZeitView::OnCreatePrintout() {
  return new CKorvZeitPrintout(GetDocument()->GetUserReadableName(), lines_.Text(),
                               text_->GetFont());
}

void CKorvZeitView::AppendLine(const std::string& text) { incoming_.Append(text); }

void CKorvZeitView::ShowWarning(const std::string& text) {
  // What the report wrote so far stands in the view while the box is up.
  if (!incoming_.Empty()) ShowIncoming();
  const wxString message = wxString::FromUTF8(text.data(), text.size());
  if (Handler()) {
    Handler()(message);
    return;
  }
  wxBell();
  wxMessageBox(message, korvzeit::Text(korvzeit::text::kAppTitle), wxOK | wxICON_EXCLAMATION);
}

void CKorvZeitView::Clear() {
  incoming_.Clear();
  lines_.Clear();
  text_->Clear();
}

void CKorvZeitView::BeginReport() {
  incoming_.Clear();
  incomingShown_ = false;
}

bool CKorvZeitView::EndReport() {
  if (!incoming_.Empty()) ShowIncoming();
  incoming_.Clear();
  return incomingShown_;
}

void CKorvZeitView::ShowIncoming() {
  lines_.Swap(incoming_);
  incoming_.Clear();
  incomingShown_ = true;
  text_->ChangeValue(lines_.Text());
}

void CKorvZeitView::OnCopy(wxCommandEvent&) { text_->Copy(); }

void CKorvZeitView::OnSelectAll(wxCommandEvent&) { text_->SelectAll(); }

void CKorvZeitView::OnUpdateCopy(wxUpdateUIEvent& event) { event.Enable(text_->CanCopy()); }

void CKorvZeitView::OnUpdateSelectAll(wxUpdateUIEvent& event) {
  event.Enable(!text_->IsEmpty());
}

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
  const auto match = korvzeit::FindText(lines_, what.utf8_string(), SearchStart());
  if (!match) {
    wxBell();
    ShowStatus(wxString::Format(korvzeit::Text(korvzeit::text::kNotFound), what));
    return false;
  }
  Select(*match);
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
  long from = 0, to = 0, column = 0, line = 0;
  text_->GetSelection(&from, &to);
  text_->PositionToXY(from, &column, &line);
  return {static_cast<std::size_t>(line), static_cast<std::size_t>(column) + (from != to ? 1 : 0)};
}

void CKorvZeitView::Select(const korvzeit::TextMatch& match) {
  const long from = text_->XYToPosition(static_cast<long>(match.start.column),
                                        static_cast<long>(match.start.line));
  text_->SetSelection(from, from + static_cast<long>(match.length));
  text_->ShowPosition(from);
}
