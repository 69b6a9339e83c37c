/*
 * Builds fluent tweens and gives callers handles to steer them. Each factory wraps its target in a
 * track, which knows how to read the start, work out the end and write a mix of the two; Make()
 * hands that track to the tween manager and keeps only a slot and a serial. Every setter and
 * control call looks the state up again through state(), so a handle whose tween is gone finds
 * nothing and does nothing. The static calls that take a target pass TweenFamily::Fluent, which
 * keeps hash tweens out of their reach.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Transform accessors. The raw transform is safe: it lives exactly as long as its object,
// which owns the tween, and the core drops the tween once that object is destroyed.
struct WorldPosition {
  Transform* t;
  Vector3 get() const { return t->position(); }
  void set(Vector3 v) const { t->setPosition(v); }
  bool alive() const { return true; }
};
struct LocalPosition {
  Transform* t;
  Vector3 get() const { return t->localPosition(); }
  void set(Vector3 v) const { t->setLocalPosition(v); }
  bool alive() const { return true; }
};
// One axis; the other two are read fresh each step so separate axis tweens can share an object.
template <bool World, int Axis>
struct PositionAxis {
  Transform* t;
  float get() const {
    Vector3 p = World ? t->position() : t->localPosition();
    // Axis 0 is x and any other value is y; the factories below use only 0 and 1.
    return Axis == 0 ? p.x : p.y;
  }
  void set(float v) const {
    Vector3 p = World ? t->position() : t->localPosition();
    (Axis == 0 ? p.x : p.y) = v;
    if (World)
      t->setPosition(p);
    else
      t->setLocalPosition(p);
  }
  bool alive() const { return true; }
};
struct LocalScale {
  Transform* t;
  Vector3 get() const { return t->localScale(); }
  void set(Vector3 v) const { t->setLocalScale(v); }
  bool alive() const { return true; }
};

// Brings an angle into -180..180 by whole turns: 270 becomes -90, -270 becomes 90, and 540 becomes
// 180. fmod keeps the sign of its input, hence a check on each side.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Interpolates euler angles axis by axis, in world or local space. The given angles are kept as
// passed until Begin() or MakeFrom() turns them into a start and an end.
class RotateTrack : public TweenTrack {
 public:
  RotateTrack(Transform* t, Vector3 given, bool world) : t_(t), given_(given), world_(world) {}
  void Begin(bool relative) override {
    start_ = Read();
    if (relative) {
      end_ = start_ + given_;  // whole turns allowed
    } else {
      // Wrapping the difference rather than the target gives the short way round: from 350 to 10
      // the difference is -340, which wraps to 20, so the end is 370 and the turn is 20 degrees
      // forward. The end may therefore lie outside 0..360.
      end_ = {start_.x + WrapDegrees(given_.x - start_.x), start_.y + WrapDegrees(given_.y - start_.y),
              start_.z + WrapDegrees(given_.z - start_.z)};
    }
  }
  void MakeFrom(bool relative) override {
    end_ = Read();
    // With relative set, a given 90 on a current 30 starts at 120 and runs back to 30.
    start_ = relative ? end_ + given_ : given_;
    Write(start_);
  }
  void Apply(float k) override { Write(detail::Mix(start_, end_, k)); }

 private:
  Vector3 Read() const { return world_ ? t_->eulerAngles() : t_->localEulerAngles(); }
  void Write(Vector3 e) const {
    if (world_)
      t_->setEulerAngles(e);
    else
      t_->setLocalEulerAngles(e);
  }
  Transform* t_;
  Vector3 given_, start_, end_;
  bool world_;
};

// Adds a decaying multiple of the punch to the resting scale. The punch is an offset in any case,
// so the relative flag is ignored.
class PunchTrack : public TweenTrack {
 public:
  PunchTrack(Transform* t, Vector3 punch, int vibrato, float elasticity)
      : t_(t), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}
  void Begin(bool) override {
    // After MakeFrom() the local scale already includes the punch; reading it here would take the
    // punched scale for the rest.
    if (!fromSet_) rest_ = t_->localScale();
  }
  void MakeFrom(bool) override {
    rest_ = t_->localScale();
    fromSet_ = true;
    t_->setLocalScale(rest_ + punch_);
  }
  void Apply(float k) override { t_->setLocalScale(rest_ + punch_ * Curve(k)); }
  // Curve() shapes swing and decay from plain progress, so no ease may be laid over it.
  bool UsesEase() const override { return false; }

 private:
  // Swings of falling height: out toward the punch, back past the rest by `elasticity`
  // of the swing, and so on, landing exactly on the rest at the end.
  float Curve(float k) const {
    // The ends are returned as exact values, because sin and cos of a multiple of pi leave a
    // rounding residue that would keep the scale slightly off its rest.
    if (k >= 1) return 0;
    if (k <= 0) return fromSet_ ? 1.0f : 0.0f;
    // One full turn of the wave per swing. With vibrato 2 and elasticity 0.5, k = 0.125 gives sin
    // 1 and a result of 0.875; k = 0.375 gives sin -1, halved to -0.5, then scaled by 0.625 to
    // -0.3125.
    float w = 2 * Mathf::PI * static_cast<float>(vibrato_) * k;
    // Cosine begins at 1, matching a target that MakeFrom() has already punched out; sine begins
    // at 0, at rest.
    float s = fromSet_ ? std::cos(w) : std::sin(w);
    if (s < 0) s *= elasticity_;
    return s * (1 - k);
  }
  Transform* t_;
  Vector3 punch_, rest_;
  int vibrato_;
  float elasticity_;
  bool fromSet_ = false;
};

template <class Access, class V>
Tween TransformTween(Transform* t, V to, float duration) {
  // A null transform yields a default handle, on which chained setters do nothing.
  if (!t) return {};
  return Tween::Make(t->gameObject(), std::make_unique<detail::ValueTrack<V, Access>>(Access{t}, to), duration);
}

template <class V>
Tween FunctionTween(GameObject* owner, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  // The track calls both functions without checking them, so a tween is made only when neither is
  // empty.
  if (!get || !set) return {};
  using Access = detail::FunctionAccess<V>;
  return Tween::Make(owner, std::make_unique<detail::ValueTrack<V, Access>>(Access{std::move(get), std::move(set)}, to),
                     duration);
}

}  // namespace

Tween Tween::Make(GameObject* owner, std::unique_ptr<TweenTrack> track, float duration, TweenFamily family,
                  const Component* component) {
  TweenState& st = detail::Tweens().Add(owner, std::move(track), duration, family, component);
  Tween h;
  h.slot_ = st.slot;
  h.serial_ = st.serial;
  return h;
}

TweenState* Tween::state() const {
  // Serial 0 marks a default-constructed handle that never had a tween.
  if (serial_ == 0) return nullptr;
  // Asks for the manager without requiring one, so a handle can still be queried when none exists.
  // The state pointer is fetched for each call and not stored in the handle.
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->Find(slot_, serial_) : nullptr;
}

Tween Tween::Move(Transform* t, Vector3 to, float duration) { return TransformTween<WorldPosition>(t, to, duration); }
Tween Tween::MoveX(Transform* t, float to, float duration) {
  return TransformTween<PositionAxis<true, 0>>(t, to, duration);
}
Tween Tween::MoveY(Transform* t, float to, float duration) {
  return TransformTween<PositionAxis<true, 1>>(t, to, duration);
}
Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
  return TransformTween<LocalPosition>(t, to, duration);
}
Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
  return TransformTween<PositionAxis<false, 0>>(t, to, duration);
}
Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
  return TransformTween<PositionAxis<false, 1>>(t, to, duration);
}
Tween Tween::Scale(Transform* t, Vector3 to, float duration) { return TransformTween<LocalScale>(t, to, duration); }
Tween Tween::Scale(Transform* t, float to, float duration) {
  return TransformTween<LocalScale>(t, Vector3{to, to, to}, duration);
}
Tween Tween::Rotate(Transform* t, Vector3 euler, float duration) {
  if (!t) return {};
  return Make(t->gameObject(), std::make_unique<RotateTrack>(t, euler, true), duration);
}
Tween Tween::LocalRotate(Transform* t, Vector3 euler, float duration) {
  if (!t) return {};
  return Make(t->gameObject(), std::make_unique<RotateTrack>(t, euler, false), duration);
}
Tween Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return Make(t->gameObject(), std::make_unique<PunchTrack>(t, punch, vibrato, elasticity), duration);
}

Tween Tween::To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                float duration) {
  return FunctionTween<float>(owner, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(GameObject* owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                float duration) {
  return FunctionTween<Vector2>(owner, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(GameObject* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float duration) {
  return FunctionTween<Vector3>(owner, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                float duration) {
  return FunctionTween<Color>(owner, std::move(get), std::move(set), to, duration);
}

Tween Tween::DelayedCall(GameObject* owner, float delay, std::function<void()> fn) {
  // No track and no duration: the delay does the waiting and the completion callback is the whole
  // effect. Killing the tween without completing it means `fn` is not run.
  Tween h = Make(owner, nullptr, 0);
  h.SetDelay(delay).OnComplete(std::move(fn));
  return h;
}

// The null component selects the tweens of the object itself; the overload for a graphic passes
// that component along with its object. Without a manager the count is 0.
int Tween::Kill(GameObject* target, bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->KillTarget(target, nullptr, complete, TweenFamily::Fluent) : 0;
}
int Tween::Kill(Transform* target, bool complete) { return target ? Kill(target->gameObject(), complete) : 0; }
int Tween::Kill(Component* graphic, bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m && graphic ? m->KillTarget(graphic->gameObject(), graphic, complete, TweenFamily::Fluent) : 0;
}
void Tween::Pause(GameObject* target) {
  if (TweenManager* m = TweenManager::CurrentOrNull()) m->SetPausedTarget(target, nullptr, true, TweenFamily::Fluent);
}
void Tween::Play(GameObject* target) {
  if (TweenManager* m = TweenManager::CurrentOrNull()) m->SetPausedTarget(target, nullptr, false, TweenFamily::Fluent);
}
int Tween::CountOf(const GameObject* target) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->CountOf(target, nullptr, TweenFamily::Fluent) : 0;
}
int Tween::CountOf(const Component* graphic) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m && graphic ? m->CountOf(graphic->gameObject(), graphic, TweenFamily::Fluent) : 0;
}

// A negative delay becomes 0. Once the tween's time is above 0 the call leaves the delay as it
// was.
Tween& Tween::SetDelay(float seconds) {
  // Allowed until the tween has run at all, so it may follow From().
  if (TweenState* t = state(); t && t->time <= 0) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetEase(Ease e) {
  if (TweenState* t = state()) t->ease = e;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenState* t = state()) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1, so a tween runs at
    // least once.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  // Ignored once started, since From() has by then used the flag to work out both ends.
  if (TweenState* t = state(); t && !t->started) t->relative = relative;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenState* t = state()) t->unscaled = unscaled;
  return *this;
}
Tween& Tween::From() {
  // The started check keeps a second From() from reading the moved target as its end: with the
  // target at 0 and a given 100, the first call puts it on 100, and a second would then run from
  // 100 to 100. A delayed call has no track and is skipped.
  if (TweenState* t = state(); t && !t->started && t->track) {
    t->track->MakeFrom(t->relative);
    t->started = true;
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenState* t = state()) t->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenState* t = state()) t->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::Pause() {
  if (TweenState* t = state()) t->paused = true;
  return *this;
}
Tween& Tween::Play() {
  if (TweenState* t = state()) t->paused = false;
  return *this;
}
void Tween::Kill(bool complete) {
  // Current() can be used here because state() returns a tween only when a manager exists.
  if (TweenState* t = state()) TweenManager::Current().Kill(*t, complete);
}
bool Tween::IsPlaying() const {
  TweenState* t = state();
  return t && !t->paused;
}
bool Tween::IsActive() const { return state() != nullptr; }

}  // namespace engine
