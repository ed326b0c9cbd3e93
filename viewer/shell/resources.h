// The user interface's texts, menus, accelerators and tool bar, all in one
// place and all German.
#pragma once

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

#include "korv_version.h"
#include "print_texts.h"

class wxFont;
class wxFrame;
class wxMenu;
class wxMenuBar;

namespace korvzeit {

// Commands without a standard identifier of their own.
enum CommandId : int {
  ID_VIEW_TOOLBAR = wxID_HIGHEST + 1,
  ID_VIEW_STATUS_BAR,
  ID_EDIT_FIND_NEXT,
  ID_FILE_EXPORT,
  ID_VIEW_TARGET,
  ID_FILE_ADD,
  ID_FILE_TIMESHEET,
};

// Texts are UTF-8 in the source; this keeps them intact whatever the
// process's C locale is.
inline wxString Text(const char* utf8) { return wxString::FromUTF8(utf8); }

namespace text {
inline constexpr char kAppTitle[] = "KorvZeit";
inline constexpr char kIdle[] = "Bereit";
inline constexpr char kUntitled[] = "Unbenannt";
// After the name of an open log that was deleted, in the title.
inline constexpr char kDeletedMark[] = " (gelöscht)";
inline constexpr char kRecentPlaceholder[] = "Letzte Datei";
inline constexpr char kOpenFilter[] =
    "KorvZeit-Dateien (*.kvz)|*.kvz|Alle Dateien (*.*)|*";
inline constexpr char kOpenTitle[] = "Öffnen";
inline constexpr char kAddTitle[] = "Hinzufügen";
inline constexpr char kAboutCaption[] = "Info über KorvZeit";
inline constexpr char kVersion[] = "KorvZeit Version 2.0.0.0";
inline constexpr char kCopyright[] = KORV_COPYRIGHT;
inline constexpr char kFindTitle[] = "Suchen";
// printf format: the text searched for.
inline constexpr char kNotFound[] = "\"%s\" wurde nicht gefunden.";
inline constexpr char kCapsLock[] = "CAP";
inline constexpr char kNumLock[] = "NUM";
inline constexpr char kScrollLock[] = "SCRL";
inline constexpr char kNoDisplay[] =
    "Keine grafische Anzeige erreichbar. Ohne Anzeige arbeiten --report, --summary, --export, "
    "--pdf und --list-holidays (siehe \"KorvZeit --help\").";
// printf format: the share of the log read, in percent.
inline constexpr char kReadingProgress[] = "Protokoll wird gelesen: %d %%";
inline constexpr char kSummingProgress[] = "Übersicht wird berechnet: %d %%";
// The window's pages.
inline constexpr char kReportPage[] = "Bericht";
inline constexpr char kOverviewPage[] = "Übersicht";
// The overview's fields and table.
inline constexpr char kGroupingLabel[] = "Gruppierung:";
inline constexpr char kFromLabel[] = "von:";
inline constexpr char kToLabel[] = "bis:";
inline constexpr char kProgramLabel[] = "Programm:";
inline constexpr char kAllPrograms[] = "alle";
// The split of each row's work: none, or by program (as --split=program).
inline constexpr char kSplitLabel[] = "Aufteilung:";
inline constexpr char kSplitNone[] = "keine";
inline constexpr char kSplitByProgram[] = "nach Programm";
inline constexpr char kDateHint[] = "JJJJ-MM-TT";
inline constexpr char kDateTip[] = "Ein Datum (JJJJ-MM-TT); leer für alle Tage.";
inline constexpr char kWorkedColumn[] = "Arbeitszeit";
inline constexpr char kTargetColumn[] = "Soll";
inline constexpr char kBalanceColumn[] = "Saldo";
inline constexpr char kAccountColumn[] = "Konto";
inline constexpr char kNoteColumn[] = "Bemerkung";
// Ansicht > Sollzeit.
inline constexpr char kTargetTitle[] = "Sollzeit";
inline constexpr char kTargetLabel[] =
    "Sollzeit je Wochentag in Stunden und Minuten (H:MM, höchstens 24:00), leer für keine; "
    "das erste Feld gilt für Montag bis Freitag zugleich:";
inline constexpr char kTargetInvalid[] = "Bitte H:MM eingeben, z. B. 8:00, oder das Feld leeren.";
inline constexpr char kMondayToFriday[] = "Mo–Fr";
inline constexpr const char* kWeekdayNames[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                                 "Freitag", "Samstag", "Sonntag"};
// printf format: the weekday's name.
inline constexpr char kWeekdayTargetInvalid[] =
    "Sollzeit für %s: bitte H:MM bis höchstens 24:00 eingeben, z. B. 8:00, oder das Feld leeren.";
inline constexpr char kHolidaysLabel[] = "Feiertage:";
inline constexpr char kNoHolidays[] = "keine";
inline constexpr char kAbsencesLabel[] = "Abwesenheiten:";
inline constexpr char kAbsencesTitle[] = "Datei der Abwesenheiten wählen";
inline constexpr char kBalanceStartLabel[] = "Anfangssaldo:";
inline constexpr char kBalanceStartInvalid[] =
    "Anfangssaldo: bitte [-]H:MM eingeben, z. B. -1:30 oder 12:00, oder das Feld leeren.";
inline constexpr char kBalanceStartNeedsTarget[] = "Ein Anfangssaldo gilt nur mit einer Sollzeit.";
// Datei > Arbeitszeitnachweis.
inline constexpr char kTimesheetTitle[] = "Arbeitszeitnachweis";
inline constexpr char kTimesheetMonthLabel[] = "Monat (JJJJ-MM):";
inline constexpr char kTimesheetNameLabel[] = "Name:";
inline constexpr char kTimesheetMonthInvalid[] = "Bitte einen Monat als JJJJ-MM eingeben, z. B. 2024-03.";
// printf format: the most bytes of a name.
inline constexpr char kTimesheetNameTooLong[] = "Der Name ist länger als %zu Bytes.";
inline constexpr char kTimesheetFilter[] = "PDF-Dateien (*.pdf)|*.pdf";
// Datei > Exportieren.
inline constexpr char kExportTitle[] = "Exportieren";
inline constexpr char kExportFilter[] =
    "CSV-Dateien (*.csv)|*.csv|JSON-Dateien (*.json)|*.json|PDF-Dateien (*.pdf)|*.pdf";
}  // namespace text

// The status-bar description of a command ("" when it has none).
wxString Prompt(int id);
// The tool tip of a tool-bar command.
wxString ToolTip(int id);

// The report's fixed-pitch face: DejaVu Sans Mono (fonts-dejavu-core, a
// dependency of the package) at 10 points, as in the PDF.
wxFont ReportFont();

wxMenuBar* BuildMenuBar();
void BuildToolBar(wxFrame& frame);
void BuildStatusBar(wxFrame& frame);
wxAcceleratorTable BuildAccelerators();

// Lists the recent files in their place in the file menu (the greyed
// placeholder when there are none).
void ShowRecentFiles(wxMenu& fileMenu, const std::vector<wxString>& files);

// Status-bar panes.
enum StatusPane : int { kPanePrompt, kPaneCaps, kPaneNum, kPaneScroll, kPaneCount };

}  // namespace korvzeit
