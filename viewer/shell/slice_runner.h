// Runs long work in short slices between the window's events: each slice
// does a little and says whether more is left, and the next one runs once
// the events that came in meanwhile are handled.
#pragma once

#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace korvzeit {

// How long one slice may hold the window's events up.
inline constexpr std::chrono::milliseconds kSliceLength{15};

class SliceRunner : public wxTimer {
 public:
  // slice returns true while more is left.
  explicit SliceRunner(std::function<bool()> slice) : slice_(std::move(slice)) {}

  // The first slice runs as soon as the events waiting are handled.
  void Run() { StartOnce(1); }
  bool Running() const { return IsRunning() || inSlice_; }

  void Notify() override;

 private:
  std::function<bool()> slice_;
  bool inSlice_ = false;
};

// When the slice that starts now must end.
std::chrono::steady_clock::time_point SliceDeadline();

}  // namespace korvzeit
