// Runs resumable routines and delayed calls, each owned by a component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts `r` for `owner` and runs it at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine r);
  // Starts a routine awaited by routine `parentId`, under the same owner.
  RoutineHandle StartChild(uint64_t parentId, Routine child);
  void Stop(RoutineHandle h);
  void StopAll(const Component* owner);
  bool IsRunning(uint64_t id) const;
  size_t runningCount() const;

  // Delayed calls. rate < 0: once. Scaled game time unless `unscaled`.
  void Invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> fn,
              bool unscaled = false);
  // Empty name cancels every delayed call of the owner.
  void CancelInvoke(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  // Frame stages.
  void Tick();
  void EndOfFrame();

  // Used by awaiters.
  void Suspend(uint64_t id, WaitState w);
  uint64_t currentId() const { return current_; }

 private:
  struct Entry;
  struct Call;
  void Resume(Entry* e);
  void Finish(Entry* e);
  void Cancel(Entry* e);
  void Compact();
  bool Due(const Entry& e) const;

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  std::vector<std::unique_ptr<Call>> calls_;
  uint64_t nextId_ = 1;
  uint64_t current_ = 0;
  uint64_t endPass_ = 0;  // advanced by every end-of-frame stage
  int depth_ = 0;         // nested resumes under way
};

}  // namespace engine
