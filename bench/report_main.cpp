// A stand-in for KorvZeit's display-less modes while the desktop program is
// not built: the same command line, without any GUI around it.
#include <cstdio>
#include <string>
#include <vector>

#include "batch_run.h"

namespace {
bool NoDisplay() { return false; }
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = korvzeit::RunWithoutWindow(args, stdout, stderr, NoDisplay);
  return status < 0 ? 2 : status;
}
