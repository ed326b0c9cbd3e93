#include "loop_probe.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvzeit {
namespace {

std::FILE* ProbeFile() {
  static std::FILE* file = [] {
    const char* path = std::getenv("KORVZEIT_LOOP_PROBE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

long long NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Peak resident memory, in KiB.
long PeakKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
  }
  std::fclose(status);
  return kib;
}

void Write(const char* what, long long value) {
  std::FILE* file = ProbeFile();
  if (!file) return;
  std::fprintf(file, "%lld %s %lld %ld\n", NowMilliseconds(), what, value, PeakKib());
  std::fflush(file);
}

}  // namespace

void LoopProbe::StartIfAsked() {
  if (!ProbeFile()) return;
  // Ticks until the program ends.
  static LoopProbe* probe = new LoopProbe;
  Write("pid", static_cast<long long>(getpid()));
  probe->lastTick_ = NowMilliseconds();
  probe->Start(kTickMilliseconds);
}

void LoopProbe::Note(const char* what) { Write(what, 0); }

void LoopProbe::Notify() {
  const long long now = NowMilliseconds();
  const long long gap = now - lastTick_;
  lastTick_ = now;
  if (gap > kReportedGap) Write("gap", gap);
}

}  // namespace korvzeit
