/*
 * Answers a component's questions through its owning object and passes its timed work to the
 * current world's scheduler. Without an owner, lookups give null, an empty string or false.
 * Routines and delayed calls are filed under this component, which lets StopAllCoroutines and
 * CancelInvoke pick out its own.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// name() and tag() return references, so the fallback must outlive the call.
static const std::string kEmpty;

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
const std::string& Component::name() const { return go_ ? go_->name() : kEmpty; }
const std::string& Component::tag() const { return go_ ? go_->tag() : kEmpty; }
bool Component::CompareTag(const std::string& t) const { return go_ && go_->CompareTag(t); }

void Component::setEnabled(bool e) {
  // Setting the same value again must not notify the world twice.
  if (enabled_ == e) return;
  enabled_ = e;
  if (auto* w = World::CurrentOrNull()) w->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && go_ && go_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine r) {
  // The enabled flag is not tested, so a disabled component on an active object can still start
  // routines.
  if (!go_ || !go_->activeInHierarchy() || destroyed_) {
    // Routines need a running object.
    Log::Warn("StartCoroutine on '" + name() + "' ignored: the object is switched off");
    return {};
  }
  return World::Current().scheduler().Start(this, std::move(r));
}

void Component::StopCoroutine(RoutineHandle h) { World::Current().scheduler().Stop(h); }
void Component::StopAllCoroutines() { World::Current().scheduler().StopAll(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  World::Current().scheduler().Invoke(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  // Invoke passes -1 as its rate, so negative rates become 0 here to stay distinct from a single
  // call.
  World::Current().scheduler().Invoke(this, name, delay, rate < 0 ? 0 : rate, std::move(fn));
}
void Component::CancelInvoke() { World::Current().scheduler().CancelInvoke(this, ""); }
void Component::CancelInvoke(const std::string& name) {
  // The overload without a name passes "" to reach every call, so an empty name here must not get
  // through.
  if (name.empty()) return;
  World::Current().scheduler().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
  return !name.empty() && World::Current().scheduler().IsInvoking(this, name);
}
bool Component::IsInvoking() const { return World::Current().scheduler().IsInvoking(this, ""); }

}  // namespace engine
