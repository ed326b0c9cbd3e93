#include "summary_finisher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace korvzeit {
namespace {

Summary WithTotal(int64_t seconds) {
  Summary summary;
  summary.totalSeconds = seconds;
  return summary;
}

void AwaitDone(const SummaryFinisher& finisher) {
  while (!finisher.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SummaryFinisher, GivesWhatItsWorkMadeOnceDoneAndIsIdleAgain) {
  SummaryFinisher finisher;
  EXPECT_FALSE(finisher.Busy());
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  finisher.Start([started] {
    started.wait();
    return WithTotal(7);
  });
  EXPECT_TRUE(finisher.Busy());
  EXPECT_FALSE(finisher.Done());
  go.set_value();
  AwaitDone(finisher);
  EXPECT_EQ(finisher.Take().totalSeconds, 7);
  EXPECT_FALSE(finisher.Busy());
  EXPECT_FALSE(finisher.Done());
}

// A summary dropped or started over while it is made never comes back,
// and the window does not wait for it.
TEST(SummaryFinisher, DroppedWorkIsNotWaitedForAndNeverTaken) {
  std::promise<void> go;
  std::shared_future<void> release = go.get_future().share();
  const auto held = [release] {
    release.wait();
    return WithTotal(1);
  };
  {
    SummaryFinisher finisher;
    finisher.Start(held);
    finisher.Drop();
    EXPECT_FALSE(finisher.Busy());
    finisher.Start(held);
    finisher.Start([] { return WithTotal(2); });
    AwaitDone(finisher);
    EXPECT_EQ(finisher.Take().totalSeconds, 2);
    // The held threads end once released; the finisher waits for them as
    // it goes.
    go.set_value();
  }
}

TEST(SummaryFinisher, WhatTheWorkThrowsIsThrownByTake) {
  SummaryFinisher finisher;
  finisher.Start([]() -> Summary { throw std::length_error("too many rows"); });
  AwaitDone(finisher);
  EXPECT_THROW(finisher.Take(), std::length_error);
  EXPECT_FALSE(finisher.Busy());
}

}  // namespace
}  // namespace korvzeit
