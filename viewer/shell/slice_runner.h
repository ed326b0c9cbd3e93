// Runs long work in short slices between the window's events: each slice
// does a little and says whether more is left, and the next one runs once
// the events that came in meanwhile are handled. All runners take turns
// on one timer, one slice per turn of the event loop: two runners whose
// timers were due one after the other would otherwise keep the loop from
// ever drawing the window while both work.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace korvzeit {

// How long one slice may hold the window's events up.
inline constexpr std::chrono::milliseconds kSliceLength{8};

class SliceRunner {
 public:
  // slice returns true while more is left.
  explicit SliceRunner(std::function<bool()> slice);
  ~SliceRunner();
  SliceRunner(const SliceRunner&) = delete;
  SliceRunner& operator=(const SliceRunner&) = delete;

  // The first slice runs as soon as the events waiting are handled.
  void Run() { RunAfter(std::chrono::milliseconds(1)); }
  // The next slice runs after wait (a slice may ask so for itself).
  void RunAfter(std::chrono::milliseconds wait);
  void Stop() { due_.reset(); }
  bool Running() const { return due_.has_value() || inSlice_; }

  // Runs the slice (for the turns).
  void RunSlice();
  std::optional<std::chrono::steady_clock::time_point> Due() const { return due_; }

 private:
  std::function<bool()> slice_;
  std::optional<std::chrono::steady_clock::time_point> due_;
  bool inSlice_ = false;
};

// When the slice that starts now must end.
std::chrono::steady_clock::time_point SliceDeadline();

}  // namespace korvzeit
