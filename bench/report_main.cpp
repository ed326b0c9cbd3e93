// A stand-in for "KorvZeit --report" while the desktop program is not
// built: the same report mode, without any GUI around it.
#include <cstdio>

#include "report_cli.h"

int main(int argc, char** argv) {
  int status = korvzeit::run_report_mode(argc, argv, stdout, stderr);
  return status < 0 ? 2 : status;
}
