#include "app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "aboutdlg.h"
#include "command_line.h"
#include "doc.h"
#include "german_toolkit.h"
#include "loop_probe.h"
#include "docmanager.h"
#include "mainframe.h"
#include "printjob.h"
#include "resources.h"
#include "settings.h"
#include "view.h"

wxBEGIN_EVENT_TABLE(CKorvZeitApp, wxApp)
  EVT_MENU(wxID_ABOUT, CKorvZeitApp::OnAppAbout)
wxEND_EVENT_TABLE()

namespace {

// The command line as main() let it through; the window takes its file
// (or none), printing its whole command.
korvzeit::CommandLine ParseArguments(const wxArrayString& args) {
  std::vector<std::string> texts;
  for (size_t i = 1; i < args.size(); ++i) texts.push_back(args[i].utf8_string());
  return korvzeit::ParseCommandLine(texts).command;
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
  korvzeit::LoopProbe::StartIfAsked();
  korvzeit::SpeakGermanInTheToolkit();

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

  const korvzeit::CommandLine command = ParseArguments(argv.GetArguments());
  if (command.mode == korvzeit::RunMode::kPrint) {
    const std::optional<wxString> failure = korvzeit::PrintReport(command);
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
  if (!command.files.empty() && !docManager_->OpenReport(wxString::FromUTF8(command.files.front()))) {
    // The window was only made for this file.
    frame_->Destroy();
    frame_ = nullptr;
    exitStatus_ = 1;
    return true;
  }
  frame_->Show();
  korvzeit::LoopProbe::Note("shown");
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
