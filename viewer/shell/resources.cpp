/*
 * Builds the main window's menus, tool bar, status bar and keyboard accelerators, and supplies
 * each command's status-bar description and tool tip. kPrompts holds both texts of a command in
 * one string; Prompt and ToolTip split it, and every menu item made through Append takes its
 * description from there. The recent-file entries use the ids wxID_FILE1 to wxID_FILE9 at a fixed
 * place in the file menu, which ShowRecentFiles rebuilds on each call. BuildMenuBar calls it once
 * with no files, so a new menu starts with the greyed placeholder.
 */
#include "resources.h"

#include <wx/artprov.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <array>
#include <utility>

namespace korvzeit {
namespace {

// Description and tool tip, separated by a line break.
constexpr std::pair<int, const char*> kPrompts[] = {
    {wxID_NEW, "Erstellt ein neues Dokument.\nNeu"},
    {wxID_OPEN, "Öffnet ein vorhandenes Dokument.\nÖffnen"},
    {ID_FILE_ADD, "Nimmt weitere Protokolle zu den geöffneten hinzu, gelesen als ein Bestand.\nHinzufügen"},
    {wxID_PRINT_SETUP, "Ändert den Drucker und die Druckoptionen.\nDruckereinrichtung"},
    {wxID_PRINT, "Druckt das aktive Dokument.\nDrucken"},
    {wxID_PREVIEW, "Zeigt ganze Seiten an.\nSeitenansicht"},
    {wxID_COPY, "Kopiert die Auswahl in die Zwischenablage.\nKopieren"},
    {wxID_SELECTALL, "Markiert das gesamte Dokument.\nAlles auswählen"},
    {wxID_FIND, "Sucht einen Text im Bericht.\nSuchen"},
    {ID_EDIT_FIND_NEXT, "Sucht die nächste Stelle mit dem zuletzt gesuchten Text.\nWeitersuchen"},
    {ID_FILE_EXPORT, "Speichert den Bericht oder die Übersicht als CSV, JSON oder PDF.\nExportieren"},
    {ID_FILE_TIMESHEET, "Speichert den Arbeitszeitnachweis eines Monats als PDF.\nArbeitszeitnachweis"},
    {ID_VIEW_TARGET, "Legt Sollzeiten, Feiertage, Abwesenheiten und Anfangssaldo fest.\nSollzeit"},
    {wxID_EXIT, "Beendet KorvZeit.\nBeenden"},
    {ID_VIEW_TOOLBAR, "Blendet die Symbolleiste ein oder aus.\nSymbolleiste"},
    {ID_VIEW_STATUS_BAR, "Blendet die Statusleiste ein oder aus.\nStatusleiste ein- oder ausblenden"},
    {wxID_ABOUT, "Zeigt Programminformationen, Versionsnummer und Copyright an.\nInfo"},
};
constexpr char kRecentPrompt[] = "Öffnet das Dokument.";

// Where the recent files stand in the file menu: after Druckeinrichtung
// and its separator.
constexpr size_t kRecentPosition = 9;

// ShowRecentFiles uses the same nine consecutive ids, so any of them, the placeholder included,
// counts as a recent entry here.
bool IsRecentId(int id) { return id >= wxID_FILE1 && id <= wxID_FILE9; }

// Recent entries all share kRecentPrompt and have no tool tip; other ids are looked up in kPrompts
// and split at the first line break, e.g. wxID_OPEN gives "Öffnet ein vorhandenes Dokument." or
// "Öffnen". An id not listed gives an empty text.
wxString PromptPart(int id, bool toolTip) {
  if (IsRecentId(id)) return toolTip ? wxString() : Text(kRecentPrompt);
  for (const auto& [command, prompt] : kPrompts) {
    if (command != id) continue;
    // Converted from UTF-8 before splitting, so umlauts in either half stay intact.
    const wxString both = Text(prompt);
    return toolTip ? both.AfterFirst('\n') : both.BeforeFirst('\n');
  }
  return wxString();
}

// Every menu item built here shows its Prompt in the status bar when highlighted; kind makes the
// view toggles check items.
void Append(wxMenu& menu, int id, const char* label, wxItemKind kind = wxITEM_NORMAL) {
  menu.Append(id, Text(label), Prompt(id), kind);
}

}  // namespace

wxFont ReportFont() {
  // 10 points, matching the PDF's size.
  wxFontInfo info(10);
  // The PDF's face (a declared dependency), so that the window, the preview
  // and the print-out show the same lines on every machine.
  info.Family(wxFONTFAMILY_TELETYPE).FaceName("DejaVu Sans Mono");
  return wxFont(info);
}

wxString Prompt(int id) { return PromptPart(id, false); }
wxString ToolTip(int id) { return PromptPart(id, true); }

wxMenuBar* BuildMenuBar() {
  auto* file = new wxMenu;
  Append(*file, wxID_OPEN, "Ö&ffnen...\tStrg+O");
  Append(*file, ID_FILE_ADD, "&Hinzufügen...");
  Append(*file, ID_FILE_EXPORT, "&Exportieren...");
  Append(*file, ID_FILE_TIMESHEET, "&Arbeitszeitnachweis...");
  file->AppendSeparator();
  Append(*file, wxID_PRINT, "&Drucken...\tStrg+P");
  Append(*file, wxID_PREVIEW, "&Seitenansicht");
  Append(*file, wxID_PRINT_SETUP, "Dru&ckeinrichtung...");
  // Two separators in a row: ShowRecentFiles inserts the recent entries between them at position
  // 9, after Öffnen through Druckeinrichtung and the first separator fill positions 0 to 8. Adding
  // or removing an item above means changing kRecentPosition.
  file->AppendSeparator();
  file->AppendSeparator();
  Append(*file, wxID_EXIT, "&Beenden");
  ShowRecentFiles(*file, {});

  auto* edit = new wxMenu;
  Append(*edit, wxID_COPY, "&Kopieren\tStrg+C");
  Append(*edit, wxID_SELECTALL, "A&lles auswählen\tStrg+A");
  edit->AppendSeparator();
  Append(*edit, wxID_FIND, "&Suchen...\tStrg+F");
  Append(*edit, ID_EDIT_FIND_NEXT, "&Weitersuchen\tF3");

  auto* view = new wxMenu;
  Append(*view, ID_VIEW_TOOLBAR, "&Symbolleiste", wxITEM_CHECK);
  Append(*view, ID_VIEW_STATUS_BAR, "Status&leiste", wxITEM_CHECK);
  view->AppendSeparator();
  Append(*view, ID_VIEW_TARGET, "S&ollzeit...");

  auto* help = new wxMenu;
  Append(*help, wxID_ABOUT, "&Info über KorvZeit...");

  // The bar takes ownership of the four menus appended to it.
  auto* bar = new wxMenuBar;
  bar->Append(file, Text("&Datei"));
  bar->Append(edit, Text("&Bearbeiten"));
  bar->Append(view, Text("&Ansicht"));
  bar->Append(help, Text("&Hilfe"));
  return bar;
}

void BuildToolBar(wxFrame& frame) {
  wxToolBar* bar = frame.CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  const wxSize size(16, 16);
  bar->SetToolBitmapSize(size);
  // Only commands the menus offer too: opening a log and printing it.
  bar->AddTool(wxID_OPEN, ToolTip(wxID_OPEN),
               wxArtProvider::GetBitmapBundle(wxART_FILE_OPEN, wxART_TOOLBAR, size),
               ToolTip(wxID_OPEN), wxITEM_NORMAL)->SetLongHelp(Prompt(wxID_OPEN));
  bar->AddSeparator();
  bar->AddTool(wxID_PRINT, ToolTip(wxID_PRINT),
               wxArtProvider::GetBitmapBundle(wxART_PRINT, wxART_TOOLBAR, size),
               ToolTip(wxID_PRINT), wxITEM_NORMAL)->SetLongHelp(Prompt(wxID_PRINT));
  // Realize lays out the tools added above; without it they are not shown.
  bar->Realize();
}

void BuildStatusBar(wxFrame& frame) {
  wxStatusBar* bar = frame.CreateStatusBar(kPaneCount);
  // Each indicator pane is as wide as its longest text; the last one also
  // holds the size grip, a square as high as the bar.
  const int indicator = bar->GetTextExtent(text::kScrollLock).x + 16;
  const int grip = bar->GetClientSize().y;
  // The prompt pane's -1 lets it take the rest of the bar; e.g. with SCRL 30 pixels wide and a bar
  // 22 pixels high the widths are {-1, 46, 46, 68}.
  const std::array<int, kPaneCount> widths = {-1, indicator, indicator, indicator + grip};
  bar->SetStatusWidths(kPaneCount, widths.data());
  bar->SetStatusText(Text(text::kIdle), kPanePrompt);
}

wxAcceleratorTable BuildAccelerators() {
  // Repeats the menus' shortcuts and adds Ctrl+Insert as a second copy key; the array's size of 7
  // must match the entries listed.
  const std::array<wxAcceleratorEntry, 7> entries = {
      wxAcceleratorEntry(wxACCEL_CTRL, 'C', wxID_COPY),
      wxAcceleratorEntry(wxACCEL_CTRL, WXK_INSERT, wxID_COPY),
      wxAcceleratorEntry(wxACCEL_CTRL, 'A', wxID_SELECTALL),
      wxAcceleratorEntry(wxACCEL_CTRL, 'O', wxID_OPEN),
      wxAcceleratorEntry(wxACCEL_CTRL, 'P', wxID_PRINT),
      wxAcceleratorEntry(wxACCEL_CTRL, 'F', wxID_FIND),
      wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, ID_EDIT_FIND_NEXT),
  };
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void ShowRecentFiles(wxMenu& fileMenu, const std::vector<wxString>& files) {
  // Every item with a recent id is destroyed, the placeholder included, and the while loop also
  // catches repeated ids, so calling this again never piles up entries.
  for (int id = wxID_FILE1; id <= wxID_FILE9; ++id) {
    while (wxMenuItem* old = fileMenu.FindChildItem(id)) fileMenu.Destroy(old);
  }
  if (files.empty()) {
    // The placeholder takes wxID_FILE1 so the next call removes it with the rest; disabled, it
    // cannot be chosen.
    fileMenu.Insert(kRecentPosition, wxID_FILE1, Text(text::kRecentPlaceholder), Prompt(wxID_FILE1))
        ->Enable(false);
    return;
  }
  // At most nine entries, as there are only nine recent ids.
  for (size_t i = 0; i < files.size() && i < 9; ++i) {
    wxString path = files[i];
    // A single & would be read as a mnemonic marker, so paths such as "a&b.kvz" are doubled to
    // show as written.
    path.Replace("&", "&&");
    const int id = wxID_FILE1 + static_cast<int>(i);
    // Inserting at 9, 10 and so on keeps the list's order; the label "&1 /tmp/a.kvz" makes the
    // digit the entry's access key.
    fileMenu.Insert(kRecentPosition + i, id, wxString::Format("&%zu %s", i + 1, path), Prompt(id));
  }
}

}  // namespace korvzeit
