/*
 * Stores the viewer's settings in an ini file and reads them back. IniFile parses the file into
 * ordered sections of key and value pairs, compares names without regard to case, and writes
 * everything it read back out through a temporary file and a rename. LoadSettings reads one
 * IniFile and fills Settings through helpers that turn any value they cannot read into the
 * default. SaveSettings first rereads the existing file so that sections and keys it does not own
 * survive, then overwrites its own keys and saves the whole. InitSettingsPath works out the file's
 * path once per process.
 */
#include "settings.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>

#include "command_line.h"
#include "duration_text.h"
#include "summary.h"
#include <utility>

namespace korvzeit {
namespace {

const char kRecentSection[] = "Recent File List";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesKey[] = "PreviewPages";
// The value of --target; older versions wrote only "H:MM" here.
const char kTargetKey[] = "Target";
const char kHolidaysKey[] = "Holidays";
const char kAbsencesKey[] = "Absences";
const char kBalanceStartKey[] = "BalanceStart";
const char kTimesheetNameKey[] = "TimesheetName";
const char kOverviewSection[] = "Overview";
const char kPageKey[] = "Page";
const char kGroupingKey[] = "Grouping";
const char kFromKey[] = "From";
const char kToKey[] = "To";
const char kProgramKey[] = "Program";
const char kSplitKey[] = "Split";
const char kSplitByProgram[] = "program";  // as --split=program
const char kWindowSection[] = "Window";
const char kWindowX[] = "X";
const char kWindowY[] = "Y";
const char kWindowWidth[] = "Width";
const char kWindowHeight[] = "Height";
const char kWindowMaximized[] = "Maximized";

// The settings file: sections of "key=value" lines. Names compare without
// regard to case, as in any ini file; what else the file holds is kept.
class IniFile {
 public:
  // A missing or unreadable file leaves no sections, so every Get returns empty and the caller
  // sees defaults; wxLogNull keeps read errors from reaching the user.
  explicit IniFile(const wxString& path) {
    wxLogNull quiet;
    wxFFile file;
    wxString text;
    if (!wxFileExists(path) || !file.Open(path, "rb") || !file.ReadAll(&text, wxConvUTF8)) return;
    // wxTOKEN_STRTOK skips empty tokens, so CRLF endings and blank lines produce no lines at all.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
      const wxString line = lines.GetNextToken().Strip(wxString::both);
      // The name is trimmed, so "[ Settings ]" is section "Settings"; a repeated header adds a
      // second section of the same name.
      if (line.StartsWith("[") && line.EndsWith("]")) {
        sections_.push_back({line.Mid(1, line.length() - 2).Strip(wxString::both), {}});
      } else if (line.Contains("=") && !line.StartsWith(";")) {
        // Entries before any header go into a nameless section.
        if (sections_.empty()) sections_.push_back({wxString(), {}});
        // Split at the first '=', so "Target=Mo-Do=8:00,Fr=6:00" gives key Target and value
        // "Mo-Do=8:00,Fr=6:00".
        sections_.back().entries.emplace_back(line.BeforeFirst('=').Strip(wxString::both),
                                              line.AfterFirst('=').Strip(wxString::both));
      }
    }
  }

  // Searches every section of that name in file order and returns the first matching key; an
  // absent key gives an empty string, which the loaders treat as not set.
  wxString Get(const wxString& section, const wxString& key) const {
    for (const Section& s : sections_) {
      if (s.name.CmpNoCase(section) != 0) continue;
      for (const auto& [name, value] : s.entries)
        if (name.CmpNoCase(key) == 0) return value;
    }
    return wxString();
  }

  // An existing key keeps its place and its spelling, so "target" read from the file is written
  // back as "target"; a new key goes at the end of the first section of that name.
  void Set(const wxString& section, const wxString& key, const wxString& value) {
    Section& s = Find(section);
    for (auto& [name, old] : s.entries) {
      if (name.CmpNoCase(key) == 0) {
        old = value;
        return;
      }
    }
    s.entries.emplace_back(key, value);
  }

  // An emptied section is left out by Save.
  void Clear(const wxString& section) { Find(section).entries.clear(); }

  // Drops every entry of that key, however its case is written.
  void Remove(const wxString& section, const wxString& key) {
    auto& entries = Find(section).entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&key](const auto& entry) { return entry.first.CmpNoCase(key) == 0; }),
                  entries.end());
  }

  // Written whole under another name and then renamed, so that a failed
  // write never leaves half a file.
  void Save(const wxString& path) const {
    // Empty sections are skipped; a header is written for each named section and for a nameless
    // one only when text precedes it, so leading nameless entries stay headerless.
    wxString text;
    for (const Section& s : sections_) {
      if (s.entries.empty()) continue;
      if (!text.empty() || !s.name.empty()) text += "[" + s.name + "]\n";
      for (const auto& [name, value] : s.entries) text += name + "=" + value + "\n";
    }
    wxLogNull quiet;
    const wxString temporary = path + ".new";
    wxFile file;
    // On any failure the temporary file is deleted and the old file is left as it was.
    if (!file.Create(temporary, true) || !file.Write(text, wxConvUTF8) || !file.Close()) {
      wxRemoveFile(temporary);
      return;
    }
    if (!wxRenameFile(temporary, path, true)) wxRemoveFile(temporary);
  }

 private:
  struct Section {
    wxString name;
    std::vector<std::pair<wxString, wxString>> entries;
  };

  // A section not yet present is added at the end, which is why a new [Overview] follows sections
  // already in the file.
  Section& Find(const wxString& section) {
    for (Section& s : sections_)
      if (s.name.CmpNoCase(section) == 0) return s;
    sections_.push_back({section, {}});
    return sections_.back();
  }

  std::vector<Section> sections_;
};

wxString ConfigHome() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an unset one.
  wxString xdg;
  if (wxGetEnv("XDG_CONFIG_HOME", &xdg) && wxIsAbsolutePath(xdg)) return xdg;
  // Falls back to ~/.config, as for an unset variable.
  return wxFileName::GetHomeDir() + "/.config";
}

wxString Canonical(const wxString& path) {
  wxFileName name(path);
  // Resolves "." and "..", expands "~" and makes the path absolute, so two spellings of one file
  // give one recent entry.
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return name.GetFullPath();
}

wxString RecentKey(std::size_t index) {
  // Index 0 is key "File1".
  return wxString::Format("File%zu", index + 1);
}

int IntValue(const IniFile& ini, const char* section, const char* key) {
  long value = 0;
  // A value that is not a number, or lies outside ±100000, reads as 0, the same as a missing key.
  if (!ini.Get(section, key).ToLong(&value) || value < -100000 || value > 100000) return 0;
  return static_cast<int>(value);
}

WindowPlace LoadWindowPlace(const IniFile& ini) {
  WindowPlace place;
  place.x = IntValue(ini, kWindowSection, kWindowX);
  place.y = IntValue(ini, kWindowSection, kWindowY);
  place.width = IntValue(ini, kWindowSection, kWindowWidth);
  place.height = IntValue(ini, kWindowSection, kWindowHeight);
  // A missing width or height reads as 0, so WindowPlace::IsSet reports the place as unset.
  place.maximized = IntValue(ini, kWindowSection, kWindowMaximized) != 0;
  return place;
}

void SaveWindowPlace(IniFile& ini, const WindowPlace& place) {
  // With no size known, the Window keys already in the file stay as they are.
  if (!place.IsSet()) return;
  const std::pair<const char*, int> values[] = {
      {kWindowX, place.x},           {kWindowY, place.y},
      {kWindowWidth, place.width},   {kWindowHeight, place.height},
      {kWindowMaximized, place.maximized ? 1 : 0},
  };
  for (const auto& [key, value] : values) ini.Set(kWindowSection, key, wxString::Format("%d", value));
}

// What cannot be read stays as by default.
OverviewChoice LoadOverviewChoice(const IniFile& ini) {
  OverviewChoice choice;
  const wxString grouping = ini.Get(kOverviewSection, kGroupingKey);
  // Only an exact, case-sensitive match with one of kOverviewGroupings is taken; "year" keeps the
  // default.
  for (SummaryBy by : kOverviewGroupings) {
    if (grouping == SummaryByName(by)) choice.by = by;
  }
  for (auto [key, date] : {std::pair{kFromKey, &choice.filter.from}, std::pair{kToKey, &choice.filter.to}}) {
    // A date that ParseDateField rejects, e.g. 2024-13-01, is cleared.
    if (!ParseDateField(ini.Get(kOverviewSection, key).utf8_string(), *date)) date->reset();
  }
  // An end before the start is dropped and the start kept, e.g. From 2024-03-05 with To 2024-03-04
  // keeps only From.
  if (choice.filter.from && choice.filter.to && *choice.filter.to < *choice.filter.from) choice.filter.to.reset();
  const wxString program = ini.Get(kOverviewSection, kProgramKey);
  for (const char* name : kOverviewPrograms) {
    // Only one of kOverviewPrograms, compared case-sensitively, is kept as the filter.
    if (program == name) choice.filter.program = name;
  }
  // Only the exact lower-case "program" turns the split on; "Program" leaves it off.
  choice.splitByProgram = ini.Get(kOverviewSection, kSplitKey) == kSplitByProgram;
  return choice;
}

void SaveOverviewChoice(IniFile& ini, int page, const OverviewChoice& choice) {
  // All overview keys are always written, unset ones as empty values, so the section is present
  // after every save.
  ini.Set(kOverviewSection, kPageKey, wxString::Format("%d", page));
  ini.Set(kOverviewSection, kGroupingKey, SummaryByName(choice.by));
  for (auto [key, date] : {std::pair{kFromKey, &choice.filter.from}, std::pair{kToKey, &choice.filter.to}}) {
    ini.Set(kOverviewSection, key, *date ? wxString::FromUTF8(FormatDate(**date)) : wxString());
  }
  ini.Set(kOverviewSection, kProgramKey, wxString::FromUTF8(choice.filter.program.value_or("")));
  ini.Set(kOverviewSection, kSplitKey, choice.splitByProgram ? kSplitByProgram : "");
}

// A value of more than one line would break the file's lines: it is not
// kept, as a value not set.
void SetOrRemove(IniFile& ini, const char* key, const std::optional<std::string>& value) {
  // An absent value, like one with a line break, removes the key, so clearing a setting also
  // clears it from the file.
  if (value && value->find_first_of("\r\n") == std::string::npos)
    ini.Set(kSettingsSection, key, wxString::FromUTF8(*value));
  else
    ini.Remove(kSettingsSection, key);
}

// What cannot be read is not set, as with the option left out.
OfficeSettings LoadOfficeSettings(const IniFile& ini) {
  OfficeSettings office;
  // An older "H:MM" value is read as a target for Monday to Friday.
  office.targets = ParseTargetOptionValue(ini.Get(kSettingsSection, kTargetKey).utf8_string());
  office.holidays = RegionOfCode(ini.Get(kSettingsSection, kHolidaysKey).utf8_string());
  office.absencesPath = ini.Get(kSettingsSection, kAbsencesKey).utf8_string();
  office.balanceStart = ParseBalance(ini.Get(kSettingsSection, kBalanceStartKey).utf8_string());
  return office;
}

void SaveOfficeSettings(IniFile& ini, const OfficeSettings& office) {
  // Each unset field maps to nullopt, an empty absences path included, so SetOrRemove removes its
  // key.
  const std::pair<const char*, std::optional<std::string>> values[] = {
      {kTargetKey, office.targets ? std::optional(TargetOptionValue(*office.targets)) : std::nullopt},
      {kHolidaysKey, office.holidays ? std::optional<std::string>(RegionCode(*office.holidays)) : std::nullopt},
      {kAbsencesKey, office.absencesPath.empty() ? std::nullopt : std::optional(office.absencesPath)},
      {kBalanceStartKey,
       office.balanceStart ? std::optional(FormatHoursMinutes(*office.balanceStart)) : std::nullopt},
  };
  for (const auto& [key, value] : values) SetOrRemove(ini, key, value);
}

}  // namespace

const wxString& InitSettingsPath() {
  // A function-local static runs the lambda once, on the first call; a failed Mkdir is silent, and
  // the path is returned either way.
  static const wxString path = [] {
    wxFileName folder = wxFileName::DirName(ConfigHome() + "/Korv-Software");
    if (!folder.DirExists()) {
      wxLogNull quiet;
      folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    return folder.GetPath() + "/KorvZeit.ini";
  }();
  return path;
}

void RecentFiles::Add(const wxString& path) {
  // The path is made canonical first, so an earlier entry for the same file is found, moved to the
  // front and never counted twice; anything past four is cut from the end.
  const wxString full = Canonical(path);
  RemovePath(full);
  files_.insert(files_.begin(), full);
  if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
}

void RecentFiles::Remove(std::size_t index) {
  // An index past the end is ignored.
  if (index < files_.size()) files_.erase(files_.begin() + index);
}

void RecentFiles::RemovePath(const wxString& path) {
  const wxString full = Canonical(path);
  // An exact, case-sensitive string comparison after both sides are made canonical.
  files_.erase(std::remove(files_.begin(), files_.end(), full), files_.end());
}

Settings LoadSettings(const wxString& file) {
  const IniFile ini(file);
  Settings settings;
  // Oldest first, so that the newest ends on top.
  for (std::size_t i = RecentFiles::kMaxFiles; i-- > 0;) {
    const wxString path = ini.Get(kRecentSection, RecentKey(i));
    // Empty keys are skipped; Add also makes paths canonical and merges duplicates.
    if (!path.empty()) settings.recent.Add(path);
  }
  long pages = 0;
  // Any integer is taken; a value that is not a number leaves 0, meaning the user has not chosen.
  if (ini.Get(kSettingsSection, kPreviewPagesKey).ToLong(&pages)) settings.previewPages = pages;
  settings.window = LoadWindowPlace(ini);
  settings.office = LoadOfficeSettings(ini);
  settings.timesheetName = ini.Get(kSettingsSection, kTimesheetNameKey).utf8_string();
  // Any page but 1 reads as 0, e.g. "Page=2" shows the report.
  settings.page = IntValue(ini, kOverviewSection, kPageKey) == 1 ? 1 : 0;
  settings.overview = LoadOverviewChoice(ini);
  return settings;
}

void SaveSettings(const Settings& settings, const wxString& file) {
  // Reads the current file first so that entries this code does not own are written back.
  IniFile ini(file);
  // Emptied first, so a shorter list leaves no stale FileN keys behind.
  ini.Clear(kRecentSection);
  const auto& files = settings.recent.Files();
  for (std::size_t i = 0; i < files.size(); ++i) ini.Set(kRecentSection, RecentKey(i), files[i]);
  // 0 is not written, but a value already in the file stays.
  if (settings.previewPages != 0)
    ini.Set(kSettingsSection, kPreviewPagesKey, wxString::Format("%ld", settings.previewPages));
  SaveWindowPlace(ini, settings.window);
  SaveOfficeSettings(ini, settings.office);
  // An empty name is passed as nullopt, which removes the key.
  SetOrRemove(ini, kTimesheetNameKey, settings.timesheetName.empty() ? std::nullopt
                                                                     : std::optional(settings.timesheetName));
  SaveOverviewChoice(ini, settings.page, settings.overview);
  ini.Save(file);
}

}  // namespace korvzeit
