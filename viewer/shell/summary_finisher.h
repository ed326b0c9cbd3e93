// Finishes the overview's sums on a thread of their own: turning the sums
// of a long log into rows (tens of thousands of days) takes longer than the
// window may wait. The window looks between its events whether the rows
// are done and takes them.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "summary.h"

namespace korvzeit {

class SummaryFinisher {
 public:
  SummaryFinisher() = default;
  SummaryFinisher(const SummaryFinisher&) = delete;
  SummaryFinisher& operator=(const SummaryFinisher&) = delete;
  // Waits for every thread still working.
  ~SummaryFinisher();

  // Starts work; what it reads must stay unchanged until it is done. A
  // summary being made is dropped.
  void Start(std::function<Summary()> work);
  // Forgets the summary being made; its thread ends on its own.
  void Drop();
  // A summary started and not yet taken.
  bool Busy() const { return current_ != nullptr; }
  // The summary is ready to be taken.
  bool Done() const;
  // The summary once Done(), or what work threw; the finisher is idle
  // again.
  Summary Take();

 private:
  struct Job {
    std::function<Summary()> work;
    Summary result;
    std::exception_ptr failure;  // thrown by work, thrown again by Take
    std::atomic<bool> done{false};
    std::thread thread;
  };
  // Joins the dropped jobs whose threads have ended.
  void JoinEnded();

  std::unique_ptr<Job> current_;
  std::vector<std::unique_ptr<Job>> dropped_;
};

}  // namespace korvzeit
