// A transport whose results keep step with the frames: Collect waits (in real time, up to
// a bound) until every download submitted so far has finished.
#include <chrono>
#include <set>
#include <thread>

#include "engine/net/Transport.h"

namespace engine::net {

namespace {

class SettledTransport : public Transport {
 public:
  SettledTransport(std::unique_ptr<Transport> inner, double maxWait) : inner_(std::move(inner)), maxWait_(maxWait) {}

  void Submit(Job job) override {
    open_.insert(job.id);
    inner_->Submit(std::move(job));
  }
  void Cancel(uint64_t id) override {
    open_.erase(id);
    inner_->Cancel(id);
  }
  void Collect(std::vector<Result>& out) override {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWait_);
    for (;;) {
      size_t before = out.size();
      inner_->Collect(out);
      for (size_t i = before; i < out.size(); ++i) open_.erase(out[i].id);
      if (open_.empty() || std::chrono::steady_clock::now() >= end) return;
      std::this_thread::yield();
    }
  }

 private:
  std::unique_ptr<Transport> inner_;
  double maxWait_;
  std::set<uint64_t> open_;
};

}  // namespace

std::unique_ptr<Transport> MakeSettledTransport(std::unique_ptr<Transport> inner, double maxWaitSeconds) {
  return std::make_unique<SettledTransport>(std::move(inner), maxWaitSeconds);
}

}  // namespace engine::net
