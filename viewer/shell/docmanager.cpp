#include "docmanager.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/print.h>

#include <memory>

#include "doc.h"
#include "mainframe.h"
#include "preview_frame.h"
#include "printjob.h"
#include "resources.h"
#include "target_dialog.h"
#include "view.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKorvZeitDocManager, wxDocManager);

wxBEGIN_EVENT_TABLE(CKorvZeitDocManager, wxDocManager)
  EVT_MENU(wxID_NEW, CKorvZeitDocManager::OnNew)
  EVT_MENU(wxID_OPEN, CKorvZeitDocManager::OnOpen)
  EVT_MENU(korvzeit::ID_FILE_ADD, CKorvZeitDocManager::OnAdd)
  EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CKorvZeitDocManager::OnRecent)
  EVT_MENU(korvzeit::ID_VIEW_TARGET, CKorvZeitDocManager::OnTarget)
wxEND_EVENT_TABLE()

CKorvZeitDocManager::CKorvZeitDocManager() : wxDocManager(0, true) {
  // The printout keeps its own fixed margins, on the PDF's paper.
  GetPageSetupDialogData().EnableMargins(false);
  GetPageSetupDialogData().GetPrintData().SetPaperId(wxPAPER_A4);
}

wxPreviewFrame* CKorvZeitDocManager::CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                                        const wxString& title) {
  return new CPreviewFrame(preview, parent, title);
}

void CKorvZeitDocManager::UseSettingsFile(const wxString& file) {
  settingsFile_ = file;
  settings_ = korvzeit::LoadSettings(file);
  if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()))
    frame->PlaceAt(settings_.window);
  RecentFilesChanged();
  ShowTarget();
}

void CKorvZeitDocManager::SetOffice(const korvzeit::OfficeSettings& office) {
  settings_.office = office;
  SaveSettings();
  ShowTarget();
}

void CKorvZeitDocManager::RememberTimesheetName(const std::string& name) {
  settings_.timesheetName = name;
  SaveSettings();
}

void CKorvZeitDocManager::ShowTarget() {
  CKorvZeitDoc* doc = Document();
  if (CKorvZeitView* view = doc ? doc->View() : nullptr) view->SetOffice(settings_.office);
}

void CKorvZeitDocManager::OnTarget(wxCommandEvent&) {
  CTargetDialog dialog(wxTheApp->GetTopWindow(), settings_.office);
  korvzeit::OfficeSettings office;
  if (dialog.ShowModal() == wxID_OK && dialog.Read(office)) SetOffice(office);
}

void CKorvZeitDocManager::SaveSettings() const {
  if (!settingsFile_.empty()) korvzeit::SaveSettings(settings_, settingsFile_);
}

bool CKorvZeitDocManager::CreateInitialDocument() {
  return CreateDocument(wxString(), wxDOC_NEW) != nullptr;
}

CKorvZeitDoc* CKorvZeitDocManager::Document() {
  const wxList& documents = GetDocuments();
  return documents.empty() ? nullptr : dynamic_cast<CKorvZeitDoc*>(documents.front());
}

// The title, the print heading and the recent files name the report the
// view shows: the new file's once any of it stands in the view, even after
// a read failure; the previous one when the new file showed nothing.
bool CKorvZeitDocManager::OpenReport(const wxString& path) {
  CKorvZeitDoc* doc = Document();
  if (!doc) return false;
  const korvzeit::FileStamp stamp = korvzeit::StampOf(path);
  addedWatchers_.clear();
  const bool complete = doc->OnOpenDocument(path);
  if (doc->ShowsLastOpened()) {
    NameShownDocument(path);
    watcher_.Watch(doc->GetFilename(), stamp);
  }
  return complete;
}

bool CKorvZeitDocManager::AddReports(const wxArrayString& paths) {
  CKorvZeitDoc* doc = Document();
  CKorvZeitView* view = doc ? doc->View() : nullptr;
  if (!view || paths.empty()) return false;
  // By full names, as the document names its file, so that a change to
  // any log finds the set it belongs to.
  std::vector<wxString> set;
  const auto add = [&set](const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    bool known = false;
    for (const wxString& log : set) known = known || wxFileName(log).SameAs(name);
    if (!known) set.push_back(name.GetFullPath());
  };
  for (const wxString& log : view->ShownLogs()) add(log);
  const std::size_t before = set.size();
  for (const wxString& path : paths) add(path);
  if (set.size() == before) return true;
  if (before == 0) {
    // The first log names the document, as when it is opened.
    if (!OpenReport(set.front())) return false;
    if (set.size() == 1) return true;
  }
  std::vector<korvzeit::FileStamp> stamps;
  for (const wxString& log : set) stamps.push_back(korvzeit::StampOf(log));
  const bool complete = view->OpenLogs(set);
  addedWatchers_.clear();
  for (std::size_t i = 1; i < set.size(); ++i) {
    addedWatchers_.push_back(
        std::make_unique<korvzeit::LogWatcher>([this, log = set[i]] { ShownLogChanged(log); }));
    addedWatchers_.back()->Watch(set[i], stamps[i]);
  }
  return complete;
}

void CKorvZeitDocManager::ShownLogChanged(const wxString& changed) {
  // A window that is going away (a failed start, the program ending) has
  // nothing left to show the report in.
  wxWindow* frame = wxTheApp->GetTopWindow();
  if (!frame || frame->IsBeingDeleted()) {
    watcher_.StopWatching();
    return;
  }
  CKorvZeitDoc* doc = Document();
  if (CKorvZeitView* view = doc ? doc->View() : nullptr) view->Refresh(doc->GetFilename(), changed);
}

void CKorvZeitDocManager::NameShownDocument(const wxString& path) {
  CKorvZeitDoc* doc = Document();
  wxFileName name(path);
  name.MakeAbsolute();
  doc->SetTitle(name.GetFullName());
  doc->SetFilename(name.GetFullPath(), true);
  doc->SetDocumentSaved(true);
  settings_.recent.Add(name.GetFullPath());
  RecentFilesChanged();
}

bool CKorvZeitDocManager::OpenRecent(std::size_t index) {
  const auto& files = settings_.recent.Files();
  if (index >= files.size()) return false;
  const wxString path = files[index];
  if (OpenReport(path)) return true;
  if (Document()->ShowsLastOpened()) return false;
  settings_.recent.RemovePath(path);
  RecentFilesChanged();
  return false;
}

void CKorvZeitDocManager::NewReport() {
  watcher_.StopWatching();
  addedWatchers_.clear();
  if (CKorvZeitDoc* doc = Document()) doc->OnNewDocument();
}

std::optional<wxString> CKorvZeitDocManager::PrintDirectly(const wxString& printer) {
  CKorvZeitDoc* doc = Document();
  korvzeit::CommandLine command;
  command.mode = korvzeit::RunMode::kPrint;
  command.printer = printer.utf8_string();
  if (doc && !doc->GetFilename().empty()) command.files.push_back(doc->GetFilename().utf8_string());
  if (command.files.empty()) {
    return korvzeit::Text(korvzeit::text::kPrintFailed) + korvzeit::Text(korvzeit::text::kNoPrintFile);
  }
  return korvzeit::PrintReport(command);
}

void CKorvZeitDocManager::OnNew(wxCommandEvent&) { NewReport(); }

void CKorvZeitDocManager::OnOpen(wxCommandEvent&) {
  wxFileDialog dialog(wxTheApp->GetTopWindow(), korvzeit::Text(korvzeit::text::kOpenTitle),
                      GetLastDirectory(), wxString(), korvzeit::Text(korvzeit::text::kOpenFilter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  SetLastDirectory(dialog.GetDirectory());
  OpenReport(dialog.GetPath());
}

// A separate command beside Öffnen: opening replaces the document, adding
// keeps it and grows its set of logs.
void CKorvZeitDocManager::OnAdd(wxCommandEvent&) {
  wxFileDialog dialog(wxTheApp->GetTopWindow(), korvzeit::Text(korvzeit::text::kAddTitle), GetLastDirectory(),
                      wxString(), korvzeit::Text(korvzeit::text::kOpenFilter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (dialog.ShowModal() != wxID_OK) return;
  SetLastDirectory(dialog.GetDirectory());
  wxArrayString paths;
  dialog.GetPaths(paths);
  AddReports(paths);
}

void CKorvZeitDocManager::OnRecent(wxCommandEvent& event) {
  OpenRecent(static_cast<std::size_t>(event.GetId() - wxID_FILE1));
}

void CKorvZeitDocManager::RecentFilesChanged() {
  SaveSettings();
  auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
  if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr)
    korvzeit::ShowRecentFiles(*bar->GetMenu(0), settings_.recent.Files());
}
