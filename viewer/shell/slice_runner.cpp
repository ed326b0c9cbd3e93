#include "slice_runner.h"

#include <wx/timer.h>

#include <algorithm>
#include <vector>

namespace korvzeit {
namespace {

using Clock = std::chrono::steady_clock;

// The one timer the runners take turns on, in the order they came.
class Turns : public wxTimer {
 public:
  void Join(SliceRunner* runner) { runners_.push_back(runner); }
  void Leave(SliceRunner* runner) {
    const auto at = std::find(runners_.begin(), runners_.end(), runner);
    if (at == runners_.end()) return;
    if (static_cast<std::size_t>(at - runners_.begin()) < next_) --next_;
    runners_.erase(at);
  }
  // Sets the timer for the runner due first.
  void Schedule() {
    std::optional<Clock::time_point> first;
    for (SliceRunner* runner : runners_) {
      if (runner->Due() && (!first || *runner->Due() < *first)) first = runner->Due();
    }
    if (!first) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*first - Clock::now()).count();
    StartOnce(static_cast<int>(std::max<decltype(wait)>(1, wait)));
  }
  // One slice: of the next runner due after the one that ran last.
  void Notify() override {
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < runners_.size(); ++i) {
      const std::size_t at = (next_ + i) % runners_.size();
      SliceRunner* runner = runners_[at];
      if (runner->Due() && *runner->Due() <= now) {
        next_ = at + 1;
        runner->RunSlice();
        break;
      }
    }
    Schedule();
  }

 private:
  std::vector<SliceRunner*> runners_;
  std::size_t next_ = 0;
};

// Made with the first runner, once the toolkit is up; it lives until the
// program ends.
Turns& TheTurns() {
  static Turns* turns = new Turns;
  return *turns;
}

}  // namespace

SliceRunner::SliceRunner(std::function<bool()> slice) : slice_(std::move(slice)) { TheTurns().Join(this); }

SliceRunner::~SliceRunner() { TheTurns().Leave(this); }

void SliceRunner::RunAfter(std::chrono::milliseconds wait) {
  due_ = Clock::now() + wait;
  TheTurns().Schedule();
}

void SliceRunner::RunSlice() {
  due_.reset();
  inSlice_ = true;
  const bool more = slice_();
  inSlice_ = false;
  if (more && !due_) due_ = Clock::now() + std::chrono::milliseconds(1);
}

Clock::time_point SliceDeadline() { return Clock::now() + kSliceLength; }

}  // namespace korvzeit
