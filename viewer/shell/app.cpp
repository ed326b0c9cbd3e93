#include "app.h"

#include <wx/translation.h>

#include <cstdio>
#include <string>

#include "aboutdlg.h"
#include "doc.h"
#include "docmanager.h"
#include "mainframe.h"
#include "resources.h"
#include "settings.h"
#include "view.h"

wxBEGIN_EVENT_TABLE(CKorvZeitApp, wxApp)
  EVT_MENU(wxID_ABOUT, CKorvZeitApp::OnAppAbout)
wxEND_EVENT_TABLE()

namespace {

// KorvZeit [FILE] | --print FILE | --print-to PRINTER FILE. Other options
// are ignored, as the desktop may pass its own.
struct CommandLine {
  wxString file;
  bool print = false;
  wxString printer;
};

CommandLine ParseCommandLine(const wxArrayString& args) {
  CommandLine command;
  bool options = true;
  for (size_t i = 1; i < args.size(); ++i) {
    const wxString& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--print" && i + 1 < args.size()) {
      command.print = true;
      command.file = args[++i];
    } else if (options && arg == "--print-to" && i + 2 < args.size()) {
      command.print = true;
      command.printer = args[++i];
      command.file = args[++i];
    } else if (!options || !arg.StartsWith("-")) {
      command.file = arg;
    }
  }
  return command;
}

}  // namespace

CKorvZeitApp::CKorvZeitApp() = default;
CKorvZeitApp::~CKorvZeitApp() = default;

bool CKorvZeitApp::Initialize(int& argc, wxChar** argv) {
  if (wxApp::Initialize(argc, argv)) return true;
  // No display: the toolkit has said so in its words; this says what
  // still works.
  std::fprintf(stderr, "KorvZeit: %s\n", korvzeit::text::kNoDisplay);
  return false;
}

bool CKorvZeitApp::OnInit() {
  // The framework's own dialogs and buttons speak German like the rest.
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(wxLANGUAGE_GERMAN);
  translations->AddStdCatalog();

  SetAppName("KorvZeit");
  SetVendorName("Korv-Software");
  SetAppDisplayName(korvzeit::Text(korvzeit::text::kAppTitle));

  docManager_ = std::make_unique<CKorvZeitDocManager>();
  docManager_->SetMaxDocsOpen(1);
  new wxDocTemplate(docManager_.get(), korvzeit::Text(korvzeit::text::kAppTitle), "*.kvz",
                    wxString(), "kvz", "KorvZeit.Document", "CKorvZeitView",
                    wxCLASSINFO(CKorvZeitDoc), wxCLASSINFO(CKorvZeitView));

  frame_ = new CMainFrame(docManager_.get(), korvzeit::Text(korvzeit::text::kAppTitle));
  SetTopWindow(frame_);
  docManager_->UseSettingsFile(korvzeit::InitSettingsPath());
  if (!docManager_->CreateInitialDocument()) return false;

  const CommandLine command = ParseCommandLine(argv.GetArguments());
  if (!command.file.empty() && !docManager_->OpenReport(command.file)) {
    // The window was only made for this file.
    frame_->Destroy();
    frame_ = nullptr;
    exitStatus_ = 1;
    return true;
  }
  if (command.print) {
    const std::optional<wxString> failure = docManager_->PrintDirectly(command.printer);
    if (failure) {
      // Printing from the command line: the terminal or the script that
      // started it learns why, and so does the user at the desktop.
      std::fprintf(stderr, "KorvZeit: %s\n", failure->utf8_str().data());
      docManager_->Document()->View()->ShowWarning(failure->utf8_string());
    }
    exitStatus_ = failure ? 1 : 0;
    frame_->Destroy();
    frame_ = nullptr;
    return true;
  }
  frame_->Show();
  return true;
}

int CKorvZeitApp::OnRun() {
  if (exitStatus_) return *exitStatus_;
  return wxApp::OnRun();
}

int CKorvZeitApp::OnExit() {
  if (docManager_) {
    docManager_->SaveSettings();
    docManager_.reset();
  }
  return wxApp::OnExit();
}

void CKorvZeitApp::OnAppAbout(wxCommandEvent&) {
  CAboutDlg dialog(GetTopWindow());
  dialog.ShowModal();
}
