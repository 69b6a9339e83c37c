// A list of callbacks raised together: the events of the platform services.
//
//   int token = ads.events().rewardedClosed.Add([this] { OnClosed(); });
//   ...
//   ads.events().rewardedClosed.Remove(token);  // in OnDestroy: a callback must not outlive its owner
//
// Callbacks run on the main thread in the frame's platform stage. A callback may add or
// remove callbacks of the same signal; changes apply from the next raise.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  int Add(Slot s) {
    slots_.push_back({++last_, std::move(s)});
    return last_;
  }
  void Remove(int token) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if (it->first == token) {
        slots_.erase(it);
        return;
      }
  }
  void Clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }
  size_t size() const { return slots_.size(); }

  void Emit(Args... args) const {
    auto copy = slots_;
    for (auto& [token, slot] : copy)
      if (slot) slot(args...);
  }

 private:
  std::vector<std::pair<int, Slot>> slots_;
  int last_ = 0;
};

}  // namespace engine
