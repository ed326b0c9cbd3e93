// How the desktop program copes with a large log: open until the first
// screen is drawn, scrolling, Ctrl+End, select all and copy, print preview,
// and memory. Not a test: run it by hand on a quiet machine, under Xvfb.
//   open_bench LOG        (a log made with "kvzgen --generate")
#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/print.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "doc.h"
#include "docmanager.h"
#include "gui_harness.h"
#include "mainframe.h"
#include "overview_page.h"
#include "report_canvas.h"
#include "view.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// CPU time of this process: on a shared machine the wall clock counts the
// other programs' turns too.
double CpuSeconds() {
  timespec now {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Resident and peak resident memory of this process, in MiB.
std::string Memory() {
  std::ifstream status("/proc/self/status");
  std::string line, result;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) {
      const long kib = std::stol(line.substr(6));
      char part[48];
      std::snprintf(part, sizeof part, "%s %.0f MiB ", line.substr(0, 5).c_str(), kib / 1024.0);
      result += part;
    }
  }
  return result;
}

// Datei > Seitenansicht, until its window stands with the first page.
bool Preview(korvzeit::test::RunningApp& run, const char* what) {
  const auto preview = Clock::now();
  run.Command(wxID_PREVIEW);
  wxPreviewFrame* frame = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) frame = found;
  int pages = 0;
  if (frame) {
    pages = frame->GetControlBar()->GetPrintPreview()->GetMaxPage();
    frame->Update();
  }
  const auto previewed = Clock::now();
  std::printf("print preview of %s, %d pages, shown: %.3f s; %s\n", what, pages, Seconds(preview, previewed),
              Memory().c_str());
  if (frame) frame->Close(true);
  run.Pump();
  return frame != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  using korvzeit::test::RunningApp;
  if (argc != 2) {
    std::fprintf(stderr, "usage: open_bench LOG\n");
    return 2;
  }
  const std::string log = argv[1];
  korvzeit::test::TempDir dir;
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);

  RunningApp run({});
  CReportCanvas& text = run.text();
  bool painted = false;
  Clock::time_point firstPaint;
  text.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    if (!painted) firstPaint = Clock::now();
    painted = true;
    event.Skip();
  });
  std::printf("start: %s\n", Memory().c_str());
  for (int round = 1; round <= 3; ++round) {
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    painted = false;
    const bool ok = run.manager().OpenReport(log);
    // The first screen is drawn while the rest is still read, a slice at
    // a time.
    while (!painted) run.Pump();
    while (run.manager().Document()->View()->IsReading()) run.Pump();
    const auto opened = Clock::now();
    const auto shown = firstPaint;
    std::printf("open %zu lines: report read %.3f s, first screen drawn after %.3f s (CPU %.3f s); "
                "%s; %s\n",
                text.Lines().Count(), Seconds(start, opened), Seconds(start, shown), CpuSeconds() - cpu,
                ok ? "complete" : "failed", Memory().c_str());
  }

  // Page by page down the first 200 pages, each drawn before the next.
  const auto scroll = Clock::now();
  constexpr int kPages = 200;
  for (int page = 0; page < kPages; ++page) {
    text.ShowPlace({static_cast<size_t>(page + 1) * 40, 0});
    text.Update();
  }
  std::printf("page down, drawn: %.2f ms a page\n", Seconds(scroll, Clock::now()) * 1000 / kPages);
  const auto end = Clock::now();
  text.ShowPlace({text.Lines().Count(), 0});
  text.Update();
  std::printf("Ctrl+End, drawn: %.2f ms\n", Seconds(end, Clock::now()) * 1000);

  const auto copy = Clock::now();
  run.Command(wxID_SELECTALL);
  run.Command(wxID_COPY);
  const auto copied = Clock::now();
  std::printf("select all + copy: %.3f s; %s\n", Seconds(copy, copied), Memory().c_str());
  // Read back through the clipboard, which costs this process a copy of
  // its own, as any program that pastes it.
  wxTheClipboard->Open();
  wxTextDataObject data;
  wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  const bool same = data.GetText().utf8_string() == text.Lines().Utf8();
  std::printf("clipboard read back: %s the report; %s\n", same ? "holds exactly" : "DIFFERS FROM",
              Memory().c_str());

  const bool reportPreviewed = Preview(run, "the report");
  // The overview per day, once it is summed: its print-out takes the sums
  // the page shows.
  CKorvZeitView& view = *run.manager().Document()->View();
  view.Pages()->SetSelection(1);
  const auto summing = Clock::now();
  while (view.Overview()->Summing()) run.Pump(10);
  std::printf("overview per day summed: %.3f s\n", Seconds(summing, Clock::now()));
  const bool overviewPreviewed = Preview(run, "the overview");
  return same && reportPreviewed && overviewPreviewed ? 0 : 1;
}
