// Where KorvZeit keeps its few settings between runs: the recently used
// files, the print preview's page count, the window's place, the
// working-time account of Ansicht > Sollzeit and the name on the
// timesheet, in an ini-style file.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "office_settings.h"
#include "overview_choice.h"

namespace korvzeit {

// Full path of KorvZeit.ini under the user's configuration folder; the
// Korv-Software folder is created when missing. Computed once per process.
const wxString& InitSettingsPath();

// The most recently opened files, newest first, at most four.
class RecentFiles {
 public:
  static constexpr std::size_t kMaxFiles = 4;

  // Puts path at the top; an older entry for the same file moves up.
  void Add(const wxString& path);
  void Remove(std::size_t index);
  // Drops the entry for path, if there is one.
  void RemovePath(const wxString& path);
  const std::vector<wxString>& Files() const { return files_; }

 private:
  std::vector<wxString> files_;
};

// Where the main window stood when it was last closed.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool maximized = false;
  bool IsSet() const { return width > 0 && height > 0; }
};

struct Settings {
  RecentFiles recent;
  // Pages shown side by side in the preview; 0 until the user chose.
  long previewPages = 0;
  WindowPlace window;
  // Ansicht > Sollzeit: the targets, holidays, absences and balance
  // carried in.
  OfficeSettings office;
  // Whose Arbeitszeitnachweis the window writes (UTF-8).
  std::string timesheetName;
  // The page in front (0 the report, 1 the overview) and the overview's
  // grouping and filters, as the window last showed them.
  int page = 0;
  OverviewChoice overview;
};

// A missing or unreadable file gives the defaults.
Settings LoadSettings(const wxString& file);
// Failures are silent: the program works the same without its settings.
void SaveSettings(const Settings& settings, const wxString& file);

}  // namespace korvzeit
