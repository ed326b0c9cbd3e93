#include "report_cli.h"

#include <string>
#include <vector>

#include "batch_run.h"

namespace korvzeit {
namespace {

// Printing is the only mode that asks; this caller has no window to show it.
bool NoDisplay() { return false; }

}  // namespace

int run_report_mode(int argc, char** argv, std::FILE* out, std::FILE* err) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunWithoutWindow(args, out, err, NoDisplay);
}

}  // namespace korvzeit
