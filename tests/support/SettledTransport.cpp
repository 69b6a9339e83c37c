/*
 * Wraps the curl transport and tracks the ids of unfinished jobs, so that Collect can poll until
 * none is left or the time bound passes.
 */
#include "support/SettledTransport.h"

#include <chrono>
#include <set>
#include <thread>

namespace testing_support {

namespace {

class SettledTransport : public engine::net::Transport {
 public:
  explicit SettledTransport(double maxWait) : inner_(engine::net::MakeCurlTransport()), maxWait_(maxWait) {}

  void Submit(engine::net::Job job) override {
    open_.insert(job.id);
    inner_->Submit(std::move(job));
  }
  void Cancel(uint64_t id) override {
    // Forgotten here, or Collect could wait for a result that never comes.
    open_.erase(id);
    inner_->Cancel(id);
  }
  void Collect(std::vector<engine::net::Result>& out) override {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWait_);
    for (;;) {
      size_t before = out.size();
      inner_->Collect(out);
      // Earlier entries in out belong to the caller; only the newly added ones close jobs.
      for (size_t i = before; i < out.size(); ++i) open_.erase(out[i].id);
      // After a time-out the ids stay open, so the next Collect waits for them again.
      if (open_.empty() || std::chrono::steady_clock::now() >= end) return;
      std::this_thread::yield();
    }
  }

 private:
  std::unique_ptr<engine::net::Transport> inner_;
  double maxWait_;
  std::set<uint64_t> open_;
};

}  // namespace

std::unique_ptr<engine::net::Transport> MakeSettledTransport(double maxWaitSeconds) {
  return std::make_unique<SettledTransport>(maxWaitSeconds);
}

}  // namespace testing_support
