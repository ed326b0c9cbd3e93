/*
 * Runs each summary's work on a thread of its own. Start moves any job still current to the
 * dropped list. Take joins the current thread and throws again what the work threw. Drop and Take
 * both join the dropped threads that have ended.
 */
#include "summary_finisher.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace korvzeit {

SummaryFinisher::~SummaryFinisher() {
  Drop();
  for (auto& job : dropped_) job->thread.join();
}

void SummaryFinisher::Start(std::function<Summary()> work) {
  Drop();
  current_ = std::make_unique<Job>();
  current_->work = std::move(work);
  Job* job = current_.get();
  // The thread keeps the Job's address, which stays valid while its unique_ptr moves into
  // dropped_, since the Job itself never moves.
  job->thread = std::thread([job] {
    try {
      job->result = job->work();
    } catch (...) {
      job->failure = std::current_exception();
    }
    job->done.store(true, std::memory_order_release);
  });
}

void SummaryFinisher::Drop() {
  if (current_) dropped_.push_back(std::move(current_));
  JoinEnded();
}

bool SummaryFinisher::Done() const { return current_ && current_->done.load(std::memory_order_acquire); }

Summary SummaryFinisher::Take() {
  current_->thread.join();
  const std::unique_ptr<Job> job = std::move(current_);
  JoinEnded();
  if (job->failure) std::rethrow_exception(job->failure);
  return std::move(job->result);
}

void SummaryFinisher::JoinEnded() {
  // Jobs still working are moved to the front and kept; the ended ones after them are joined and
  // erased.
  const auto ended = std::partition(dropped_.begin(), dropped_.end(), [](const std::unique_ptr<Job>& job) {
    return !job->done.load(std::memory_order_acquire);
  });
  for (auto it = ended; it != dropped_.end(); ++it) (*it)->thread.join();
  dropped_.erase(ended, dropped_.end());
}

}  // namespace korvzeit
