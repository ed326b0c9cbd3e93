// KorvZeit: every mode that needs no window runs before any GUI library is
// set up (see "KorvZeit --help"); the window, and printing while a display
// is reachable, start the desktop program.
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app.h"
#include "batch_run.h"
#include "display_check.h"
#include "quick_start.h"
#include "resources.h"

wxIMPLEMENT_APP_NO_MAIN(CKorvZeitApp);

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = korvzeit::RunWithoutWindow(args, stdout, stderr, korvzeit::DisplayReachable);
  if (status != -1) return status;
  if (!korvzeit::DisplayReachable()) {
    std::fprintf(stderr, "KorvZeit: %s\n", korvzeit::text::kNoDisplay);
    return 1;
  }
  korvzeit::SkipOpenGlAtStart();
  return wxEntry(argc, argv);
}
