#include "off_loop_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace korvzeit {
namespace {

using Work = OffLoopWork<int>;

void AwaitDone(const Work& finisher) {
  while (!finisher.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(OffLoopWork, GivesWhatItsWorkMadeOnceDoneAndIsIdleAgain) {
  Work finisher;
  EXPECT_FALSE(finisher.Busy());
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  finisher.Start([started] {
    started.wait();
    return 7;
  });
  EXPECT_TRUE(finisher.Busy());
  EXPECT_FALSE(finisher.Done());
  go.set_value();
  AwaitDone(finisher);
  EXPECT_EQ(finisher.Take(), 7);
  EXPECT_FALSE(finisher.Busy());
  EXPECT_FALSE(finisher.Done());
}

// Work dropped or started over while under way never comes back, and
// the window does not wait for it.
TEST(OffLoopWork, DroppedWorkIsNotWaitedForAndNeverTaken) {
  std::promise<void> go;
  std::shared_future<void> release = go.get_future().share();
  const auto held = [release] {
    release.wait();
    return 1;
  };
  {
    Work finisher;
    finisher.Start(held);
    finisher.Drop();
    EXPECT_FALSE(finisher.Busy());
    finisher.Start(held);
    finisher.Start([] { return 2; });
    AwaitDone(finisher);
    EXPECT_EQ(finisher.Take(), 2);
    // The held threads end once released; the finisher waits for them as
    // it goes.
    go.set_value();
  }
}

TEST(OffLoopWork, WhatTheWorkThrowsIsThrownByTake) {
  Work finisher;
  finisher.Start([]() -> int { throw std::length_error("too many rows"); });
  AwaitDone(finisher);
  EXPECT_THROW(finisher.Take(), std::length_error);
  EXPECT_FALSE(finisher.Busy());
}

}  // namespace
}  // namespace korvzeit
