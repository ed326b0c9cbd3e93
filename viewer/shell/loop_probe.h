// For the benchmark: with KORVZEIT_LOOP_PROBE naming a file, the program
// notes there how long its event loop was held up (every gap of more than
// kReportedGap between the ticks of a fast timer) and when it reached its
// milestones (first screen, overview drawn, log read, overview summed,
// update shown), each with the wall-clock time in milliseconds and the
// peak memory. Without the variable nothing is measured.
#pragma once

#include <wx/timer.h>

namespace korvzeit {

class LoopProbe : public wxTimer {
 public:
  static constexpr int kTickMilliseconds = 5;
  static constexpr int kReportedGap = 30;

  // Starts ticking when the variable is set.
  static void StartIfAsked();
  // Notes a milestone (a no-op without the variable).
  static void Note(const char* what);

  void Notify() override;

 private:
  long long lastTick_ = 0;
};

}  // namespace korvzeit
