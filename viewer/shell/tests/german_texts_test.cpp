// The window speaks German whatever the locale it is started in: its own
// texts, the toolkit's dialogs and buttons, the shortcut names and the
// system's reasons. CTest runs these under C.UTF-8 and de_DE.UTF-8 too.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/fdrepdlg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "doc.h"
#include "docmanager.h"
#include "export_file.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "target_dialog.h"
#include "view.h"

namespace korvzeit::test {
namespace {

std::vector<std::string> ButtonLabels(wxWindow& window) {
  std::vector<std::string> labels;
  for (wxWindow* child : window.GetChildren())
    if (auto* button = dynamic_cast<wxButton*>(child)) labels.push_back(ToUtf8(button->GetLabel()));
  std::sort(labels.begin(), labels.end());
  return labels;
}

class GermanTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  TempDir dir;
};

TEST_F(GermanTextsTest, DialogsShortcutsAndToolkitSpeakGerman) {
  RunningApp run({KORVZEIT_SAMPLE_LOG});
  CKorvZeitView& view = *run.manager().Document()->View();

  run.Command(wxID_FIND);
  wxFindReplaceDialog* find = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxFindReplaceDialog*>(window)) find = found;
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(ButtonLabels(*find), (std::vector<std::string>{"&Suchen...", "Ab&brechen"}));
  find->Close(true);
  run.Pump();

  CTargetDialog target(run.frame(), OfficeSettings{});
  EXPECT_EQ(ButtonLabels(target), (std::vector<std::string>{"&OK", "Ab&brechen"}));

  // The names GTK draws beside menu items, and its own dialogs' words (the
  // file chooser's and the print dialog's).
  gchar* shortcut = gtk_accelerator_get_label(GDK_KEY_o, GDK_CONTROL_MASK);
  EXPECT_STREQ(shortcut, "Strg+O");
  g_free(shortcut);
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Abbrechen");
  EXPECT_STREQ(g_dgettext("gtk30", "_Print"), "_Drucken");

  // The system's reason inside the export warning.
  std::ofstream(dir / "plain") << "a file, not a folder";
  const std::string target_path = (dir / "plain" / "out.csv").string();
  EXPECT_FALSE(view.ExportTo(target_path, ExportKind::kCsv));
  ASSERT_FALSE(run.warnings().empty());
  const std::string warning = ToUtf8(run.warnings().back());
  EXPECT_NE(warning.find(": Ein Teil des Pfads ist kein Verzeichnis."), std::string::npos) << warning;
}

}  // namespace
}  // namespace korvzeit::test
