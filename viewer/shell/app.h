// The application: start-up, command line, settings and the about box.
#pragma once

#include <wx/app.h>

#include <memory>
#include <optional>

class CKorvZeitDocManager;
class CMainFrame;

class CKorvZeitApp : public wxApp {
 public:
  CKorvZeitApp();
  ~CKorvZeitApp() override;

  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;
  CKorvZeitDocManager* DocManager() const { return docManager_.get(); }
  CMainFrame* MainFrame() const { return frame_; }

 private:
  void OnAppAbout(wxCommandEvent& event);

  std::unique_ptr<CKorvZeitDocManager> docManager_;
  CMainFrame* frame_ = nullptr;  // owned by wx
  // Set when the program ends right after start-up (printing, or a file
  // on the command line that could not be shown).
  std::optional<int> exitStatus_;

  wxDECLARE_EVENT_TABLE();
};
