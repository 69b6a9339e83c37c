#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Same slack as the clock's fixed step: a 0.5 s tween ends on the 30th 1/60 s frame.
constexpr double kSlack = 1e-6;

// Unique across every manager, so a handle from an earlier engine never matches.
uint64_t g_nextSerial = 1;

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenState& TweenManager::Add(GameObject* owner, std::unique_ptr<TweenTrack> track, float duration, TweenFamily family,
                              const Component* component) {
  auto st = std::make_unique<TweenState>();
  TweenState& t = *st;
  t.serial = g_nextSerial++;
  t.family = family;
  t.component = component;
  t.track = std::move(track);
  t.duration = duration > 0 ? duration : 0;
  if (owner) {
    t.hasOwner = true;
    t.ownerRaw = owner;
    t.owner = owner->weak_from_this();
  }
  // Made inside the tween stage: only the time its maker left over is still to run.
  t.budget = updating_ ? carry_ : 1;
  if (!freeSlots_.empty()) {
    t.slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    t.slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[t.slot] = {t.serial, &t};
  tweens_.push_back(std::move(st));
  return t;
}

TweenState* TweenManager::Find(uint32_t slot, uint64_t serial) {
  if (slot >= slots_.size() || slots_[slot].serial != serial || serial == 0) return nullptr;
  TweenState* t = slots_[slot].state;
  return t && !t->dead ? t : nullptr;
}

bool TweenManager::OwnerAlive(const TweenState& t) const {
  if (!t.hasOwner) return true;
  auto go = t.owner.lock();
  return go && !go->destroyed();
}

void TweenManager::Update(float dt, float unscaledDt) {
  updating_ = true;
  carry_ = 0;
  const double scaled = dt, real = unscaledDt;
  // Tweens added by callbacks land at the end and are stepped in this same pass.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenState* t = tweens_[i].get();
    if (t->dead) continue;
    // No lock needed: a step touches its target only before it runs any callback, and a
    // callback that destroys the target leaves later tweens to find it expired here.
    if (t->hasOwner && (t->owner.expired() || t->ownerRaw->destroyed())) {
      t->dead = true;
      ++deadCount_;
      continue;
    }
    if (t->track && !t->track->Alive()) {
      t->dead = true;
      ++deadCount_;
      continue;
    }
    double share = t->budget;
    t->budget = 1;
    if (t->paused) continue;
    double frame = t->unscaled ? real : scaled;
    Advance(*t, frame * share, frame);
  }
  updating_ = false;
  carry_ = 0;
  Compact();
}

void TweenManager::ApplyAt(TweenState& t, float progress) {
  if (!t.track) return;
  t.track->Apply(t.track->UsesEase() ? EaseValue(t.ease, progress) : progress);
}

void TweenManager::Advance(TweenState& t, double dt, double frame) {
  t.time += dt;
  double active = t.time - t.delay;
  if (active < -kSlack) return;  // still waiting out the delay
  if (active < 0) active = 0;
  if (!t.started) {
    t.started = true;
    if (t.track) t.track->Begin(t.relative);
  }
  if (t.loops >= 0) {
    double total = t.duration * t.loops;
    if (active + kSlack >= total) {
      Finish(t, std::max(0.0, active - total), frame);
      return;
    }
  }
  if (t.duration <= 0) {
    ApplyAt(t, 1);  // an endless loop of no length sits on its end value
  } else {
    // Every iteration is placed on the one running clock, so loops never drift.
    double iter = std::floor(active / t.duration);
    double phase = std::clamp((active - iter * t.duration) / t.duration, 0.0, 1.0);
    bool back = t.loopType == LoopType::Yoyo && std::fmod(iter, 2.0) >= 1.0;
    ApplyAt(t, static_cast<float>(back ? 1 - phase : phase));
  }
  if (t.onUpdate) t.onUpdate();
}

bool TweenManager::EndsBackward(const TweenState& t) const {
  if (t.loopType != LoopType::Yoyo) return false;
  if (t.loops >= 0) return (t.loops - 1) % 2 == 1;  // an even yoyo ends back at the start
  // An endless yoyo ends on the turning point of the iteration it is in.
  double active = std::max(0.0, t.time - t.delay);
  double iter = t.duration > 0 ? std::floor(active / t.duration) : 0;
  return std::fmod(iter, 2.0) >= 1.0;
}

void TweenManager::Finish(TweenState& t, double leftover, double frame) {
  t.finishing = true;
  ApplyAt(t, EndsBackward(t) ? 0.0f : 1.0f);
  if (t.onUpdate) t.onUpdate();
  if (t.dead) return;  // the update callback killed it
  t.dead = true;
  ++deadCount_;
  if (t.onComplete) {
    double saved = carry_;
    carry_ = frame > 0 ? std::min(1.0, leftover / frame) : 0;
    auto fn = std::move(t.onComplete);
    fn();
    carry_ = saved;
  }
}

void TweenManager::Kill(TweenState& t, bool complete) {
  if (t.dead || t.finishing) return;
  if (!complete || !OwnerAlive(t) || (t.track && !t.track->Alive())) {
    t.dead = true;
    ++deadCount_;
    return;
  }
  if (!t.started) {
    t.started = true;
    if (t.track) t.track->Begin(t.relative);
  }
  // Tweens started by its completion callback get no time from this frame.
  Finish(t, 0, 0);
}

int TweenManager::KillTarget(const GameObject* owner, const Component* component, bool complete, TweenFamily family) {
  if (!owner) return 0;
  int n = 0;
  // Only the tweens there now: completion callbacks may start new ones, which live on.
  size_t end = tweens_.size();
  for (size_t i = 0; i < end; ++i) {
    TweenState* t = tweens_[i].get();
    if (!Matches(*t, owner, component, family)) continue;
    Kill(*t, complete);
    ++n;
  }
  return n;
}

void TweenManager::SetPausedTarget(const GameObject* owner, const Component* component, bool paused,
                                   TweenFamily family) {
  if (!owner) return;
  for (auto& t : tweens_)
    if (Matches(*t, owner, component, family)) t->paused = paused;
}

int TweenManager::CountOf(const GameObject* owner, const Component* component, TweenFamily family) const {
  if (!owner) return 0;
  int n = 0;
  for (auto& t : tweens_)
    if (Matches(*t, owner, component, family)) ++n;
  return n;
}

size_t TweenManager::activeCount() const { return tweens_.size() - deadCount_; }

void TweenManager::Compact() {
  if (deadCount_ == 0) return;
  auto keep = std::remove_if(tweens_.begin(), tweens_.end(), [this](std::unique_ptr<TweenState>& t) {
    if (!t->dead) return false;
    slots_[t->slot] = {};
    freeSlots_.push_back(t->slot);
    return true;
  });
  // The erased states may own callbacks whose captures outlive nothing else; they go here.
  tweens_.erase(keep, tweens_.end());
  deadCount_ = 0;
}

namespace detail {
TweenManager& Tweens() { return TweenManager::Current(); }
}  // namespace detail

}  // namespace engine
