#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
  bool before = GetBool(name);
  bools_[name] = value;
  if (before != value) Changed(name);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  if (it != bools_.end()) return it->second;
  for (auto& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  if (triggers_.insert(name).second) Changed(name);
}

void Animator::ResetTrigger(const std::string& name) {
  if (triggers_.erase(name)) Changed(name);
}

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

bool Animator::ConsumeTrigger(const std::string& name) {
  if (!triggers_.erase(name)) return false;
  ++version_;  // no listener call: the consumer is the one reacting
  return true;
}

int Animator::AddListener(Component* owner, std::function<void(const std::string&)> fn) {
  int id = nextListener_++;
  Listener l{id, owner != nullptr, {}, std::move(fn)};
  if (owner) l.owner = owner->weak_from_this();
  listeners_.push_back(std::move(l));
  return id;
}

void Animator::RemoveListener(int id) {
  for (auto& l : listeners_)
    if (l.id == id) l.fn = nullptr;
}

void Animator::OnEnable() { Changed(""); }
void Animator::OnDisable() { Changed(""); }

void Animator::Changed(const std::string& name) {
  ++version_;
  auto gone = [](const Listener& l) { return !l.fn || (l.owned && l.owner.expired()); };
  // Listeners may add or remove listeners, or change the animator again: walk the ones
  // there now by index and drop the dead only once the outermost walk is over.
  ++notifying_;
  size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    if (gone(listeners_[i])) continue;
    auto fn = listeners_[i].fn;  // survives the listener removing itself
    fn(name);
  }
  if (--notifying_ == 0) listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), gone), listeners_.end());
}

}  // namespace engine
