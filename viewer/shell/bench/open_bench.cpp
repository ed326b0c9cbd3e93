// How long the desktop program takes from "open" until a large log's report
// stands in the window. Not a test: run it by hand on a quiet machine.
//   open_bench [records]        (default 100000)
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"

// The few GTK calls that tell when the text view has drawn itself; the
// program links GTK through wxWidgets, whose headers do not declare them.
extern "C" {
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(),
                                    void* data, void* destroy, int flags);
int gtk_main_iteration_do(int blocking);
}

namespace {

constexpr int kConnectAfter = 1;
bool drawn = false;

int OnDraw(void*, void*, void*) {
  drawn = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using korvzeit::test::RunningApp;
  const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  korvzeit::test::TempDir dir;
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  const auto log = dir / "large.kvz";
  korvzeit::test::WriteLog(log, korvzeit::test::SamplePeriods(records));

  RunningApp run({});
  g_signal_connect_data(run.text().GetHandle(), "draw", reinterpret_cast<void (*)()>(&OnDraw),
                        nullptr, nullptr, kConnectAfter);
  for (int round = 1; round <= 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run.manager().OpenReport(log.string());
    const auto opened = std::chrono::steady_clock::now();
    // Shown: the text view has drawn itself with the new text.
    drawn = false;
    while (!drawn) gtk_main_iteration_do(1);
    const auto shown = std::chrono::steady_clock::now();
    // GTK goes on measuring the lines out of sight while the window is idle.
    run.Pump();
    const auto settled = std::chrono::steady_clock::now();
    const auto seconds = [](auto from, auto to) {
      return std::chrono::duration<double>(to - from).count();
    };
    std::printf(
        "open %d records: shown after %.3f s (report into the control %.3f s, first drawing "
        "%.3f s); background layout done after %.3f s; %s, %d lines\n",
        records, seconds(start, shown), seconds(start, opened), seconds(opened, shown),
        seconds(start, settled), ok ? "complete" : "failed", run.text().GetNumberOfLines());
  }
  return 0;
}
