#include "driver/directory_lock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace dravo {
namespace {

// A second run in the folder waits until the first lets go, however the
// side locks (an advisory lock of the folder, or a named mutex).
TEST(DirectoryLock, ASecondRunInTheFolderWaitsUntilTheFirstEnds) {
  auto first = std::make_unique<DirectoryLock>();
  std::atomic<bool> second_in{false};
  std::thread second([&] {
    const DirectoryLock lock;
    second_in = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(second_in);
  first.reset();
  second.join();
  EXPECT_TRUE(second_in);
}

}  // namespace
}  // namespace dravo
