// KorvZeit: "--report FILE" prints a log's report without any display;
// everything else starts the desktop program.
#include <cstdio>

#include <wx/app.h>

#include "app.h"
#include "report_cli.h"

wxIMPLEMENT_APP_NO_MAIN(CKorvZeitApp);

int main(int argc, char** argv) {
  const int status = korvzeit::run_report_mode(argc, argv, stdout, stderr);
  if (status != -1) return status;
  return wxEntry(argc, argv);
}
