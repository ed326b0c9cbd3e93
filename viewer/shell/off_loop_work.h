// Work done on a thread of its own while the window answers: turning the
// sums of a long log into the overview's rows (tens of thousands of days)
// takes longer than the window may wait. The window looks between its
// events whether the work is done and takes its result.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace korvzeit {

template <typename Result>
class OffLoopWork {
 public:
  OffLoopWork() = default;
  OffLoopWork(const OffLoopWork&) = delete;
  OffLoopWork& operator=(const OffLoopWork&) = delete;
  // Waits for every thread still working.
  ~OffLoopWork() {
    Drop();
    for (auto& job : dropped_) job->thread.join();
  }

  // Starts work; what it reads must stay unchanged until it is done. Work
  // under way is dropped.
  void Start(std::function<Result()> work) {
    Drop();
    current_ = std::make_unique<Job>();
    current_->work = std::move(work);
    Job* job = current_.get();
    job->thread = std::thread([job] {
      try {
        job->result = job->work();
      } catch (...) {
        job->failure = std::current_exception();
      }
      job->done.store(true, std::memory_order_release);
    });
  }
  // Forgets the work under way; its thread ends on its own.
  void Drop() {
    if (current_) dropped_.push_back(std::move(current_));
    JoinEnded();
  }
  // Work started and its result not yet taken.
  bool Busy() const { return current_ != nullptr; }
  // The result is ready to be taken.
  bool Done() const { return current_ && current_->done.load(std::memory_order_acquire); }
  // The result once Done(), or what the work threw; idle again after.
  Result Take() {
    current_->thread.join();
    const std::unique_ptr<Job> job = std::move(current_);
    JoinEnded();
    if (job->failure) std::rethrow_exception(job->failure);
    return std::move(job->result);
  }

 private:
  struct Job {
    std::function<Result()> work;
    Result result{};
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    std::thread thread;
  };

  // Joins the dropped jobs whose threads have ended.
  void JoinEnded() {
    const auto ended = std::partition(dropped_.begin(), dropped_.end(), [](const std::unique_ptr<Job>& job) {
      return !job->done.load(std::memory_order_acquire);
    });
    for (auto it = ended; it != dropped_.end(); ++it) (*it)->thread.join();
    dropped_.erase(ended, dropped_.end());
  }

  std::unique_ptr<Job> current_;
  std::vector<std::unique_ptr<Job>> dropped_;
};

}  // namespace korvzeit
