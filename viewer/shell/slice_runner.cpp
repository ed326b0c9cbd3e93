#include "slice_runner.h"

namespace korvzeit {

void SliceRunner::Notify() {
  inSlice_ = true;
  const bool more = slice_();
  inSlice_ = false;
  if (more && !IsRunning()) Run();
}

std::chrono::steady_clock::time_point SliceDeadline() { return std::chrono::steady_clock::now() + kSliceLength; }

}  // namespace korvzeit
