// The document manager of a single-document program: one document and one
// view live for the whole run, and opening a file reuses them, so that a
// file that fails to open leaves the previous document's title and path.
#pragma once

#include <wx/cmndata.h>
#include <wx/docview.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "log_watch.h"
#include "settings.h"

class CKorvZeitDoc;

class CKorvZeitDocManager : public wxDocManager {
 public:
  CKorvZeitDocManager();

  // Reads the recent files and preview setting from file, and writes them
  // back there whenever they change.
  void UseSettingsFile(const wxString& file);
  void SaveSettings() const;
  // The main window's place: put back from the settings at start, noted
  // when the window closes.
  void RememberWindowPlace(const korvzeit::WindowPlace& place) { settings_.window = place; }
  // The page in front and the overview's choice: noted when the window
  // closes, put back when the view is made.
  void RememberPages(int page, const korvzeit::OverviewChoice& overview) {
    settings_.page = page;
    settings_.overview = overview;
  }
  const korvzeit::Settings& Settings() const { return settings_; }
  // Ansicht > Sollzeit: the overview sums with the new account, which is
  // kept in the settings file.
  void SetOffice(const korvzeit::OfficeSettings& office);
  // The name on the timesheet, kept for the next one.
  void RememberTimesheetName(const std::string& name);

  // Creates the one document with its view, empty and untitled.
  bool CreateInitialDocument();
  CKorvZeitDoc* Document();

  // Shows the report of path. True when it was read whole; otherwise the
  // user has been warned. Title, path and recent files follow what is
  // shown: the new file when any of its report stands in the view, else
  // the previous document, which then stays in view.
  bool OpenReport(const wxString& path);
  // Datei > Hinzufügen: adds the logs at paths to the set shown (a log
  // already in it is not added again), read as one as several files on
  // the command line are; into an empty window the first opens as with
  // OpenReport. Each log of the set is watched. True when every log of
  // the set was read whole.
  bool AddReports(const wxArrayString& paths);
  // Opens recent file index; a file that fails leaves the list.
  bool OpenRecent(std::size_t index);
  // Empties the view and makes the document untitled.
  void NewReport();
  // Prints the report without a dialog, on printer (the default printer
  // when empty), through the system's print spooler. Returns the user's
  // message when that failed.
  std::optional<wxString> PrintDirectly(const wxString& printer);

 protected:
  // Seitenansicht shows the program's own preview frame.
  wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                     const wxString& title) override;

 private:
  void OnNew(wxCommandEvent& event);
  void OnOpen(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnRecent(wxCommandEvent& event);
  void OnTarget(wxCommandEvent& event);
  void ShowTarget();
  void RecentFilesChanged();
  void NameShownDocument(const wxString& path);
  // The watched log (or changed, a log of the set) changed on disk: its
  // report is read again.
  void ShownLogChanged(const wxString& changed = wxString());

  wxString settingsFile_;
  korvzeit::Settings settings_;
  korvzeit::LogWatcher watcher_{[this] { ShownLogChanged(); }};
  // The logs added to the set after the first, which watcher_ watches.
  std::vector<std::unique_ptr<korvzeit::LogWatcher>> addedWatchers_;

  wxDECLARE_DYNAMIC_CLASS(CKorvZeitDocManager);
  wxDECLARE_EVENT_TABLE();
};
