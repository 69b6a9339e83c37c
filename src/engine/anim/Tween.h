// The fluent tween front end.
//
//   Tween::LocalMove(t, to, 0.4f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete([this] { ... });
//   Tween::Fade(image, 0, 1).SetDelay(1);
//   Tween::Kill(fish->gameObject(), false);
//
// A tween belongs to its target's object and is dropped silently when that object (or the
// component it tweens) is destroyed; it keeps running while the object is switched off.
// It runs on scaled game time unless SetUnscaled(true). Its start value is read
// on its first step after the delay; From() instead puts the target on the given value at
// once and runs back to where it was. The default ease is OutQuad. Handles are cheap
// values that read as inactive once the tween has ended or was killed; calls on an
// inactive handle do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {

inline float Mix(float a, float b, float k) { return k == 1 ? b : a + (b - a) * k; }
inline Vector2 Mix(Vector2 a, Vector2 b, float k) { return {Mix(a.x, b.x, k), Mix(a.y, b.y, k)}; }
inline Vector3 Mix(Vector3 a, Vector3 b, float k) { return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)}; }
inline Color Mix(Color a, Color b, float k) {
  return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class V>
V Add(V a, V b) {
  return a + b;
}

// A value read and written through an accessor: `V get()`, `void set(V)`, `bool alive()`.
template <class V, class Access>
class ValueTrack : public TweenTrack {
 public:
  ValueTrack(Access acc, V given) : acc_(std::move(acc)), given_(given) {}
  void Begin(bool relative) override {
    start_ = acc_.get();
    end_ = relative ? Add(start_, given_) : given_;
  }
  void MakeFrom(bool relative) override {
    end_ = acc_.get();
    start_ = relative ? Add(end_, given_) : given_;
    acc_.set(start_);
  }
  void Apply(float k) override { acc_.set(Mix(start_, end_, k)); }
  bool Alive() const override { return acc_.alive(); }

 private:
  Access acc_;
  V given_, start_{}, end_{};
};

// Colour and alpha of any component with `Color color() const` and `void setColor(Color)`.
template <class G>
struct GraphicColor {
  Ref<G> g;
  Color get() const { return g ? g.get()->color() : Color(); }
  void set(Color c) const {
    if (G* p = g.get()) p->setColor(c);
  }
  bool alive() const { return static_cast<bool>(g); }
};
template <class G>
struct GraphicAlpha {
  Ref<G> g;
  float get() const { return g ? g.get()->color().a : 0.0f; }
  void set(float a) const {
    if (G* p = g.get()) {
      Color c = p->color();  // red, green and blue stay as they are now
      c.a = a;
      p->setColor(c);
    }
  }
  bool alive() const { return static_cast<bool>(g); }
};

template <class V>
struct FunctionAccess {
  std::function<V()> get;
  std::function<void(V)> set;
  bool alive() const { return true; }
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;

  // Transform tweens: world position, one world axis, local position, local scale, euler
  // rotation (the short way round unless relative).
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Scale(Transform* t, float to, float duration);
  static Tween Rotate(Transform* t, Vector3 euler, float duration);
  static Tween LocalRotate(Transform* t, Vector3 euler, float duration);
  // Shakes the local scale by `punch` and comes back to where it started: `vibrato`
  // swings over the duration, each decaying; `elasticity` (0..1) is how far a swing goes
  // past the start on the way back. The ease is not used. With From() the target starts
  // fully punched out and settles.
  static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // Colour and alpha of any component with `Color color() const` and `void setColor(Color)`
  // (sprites, images, texts). The alpha fade keeps red, green and blue.
  template <class G>
  static Tween ColorTo(G* graphic, Color to, float duration) {
    static_assert(std::is_base_of_v<Component, G>, "a graphic is a component");
    if (!graphic) return {};
    return Make(graphic->gameObject(),
                std::make_unique<detail::ValueTrack<Color, detail::GraphicColor<G>>>(
                    detail::GraphicColor<G>{Ref<G>(graphic)}, to),
                duration, TweenFamily::Fluent, graphic);
  }
  template <class G>
  static Tween Fade(G* graphic, float alpha, float duration) {
    static_assert(std::is_base_of_v<Component, G>, "a graphic is a component");
    if (!graphic) return {};
    return Make(graphic->gameObject(),
                std::make_unique<detail::ValueTrack<float, detail::GraphicAlpha<G>>>(
                    detail::GraphicAlpha<G>{Ref<G>(graphic)}, alpha),
                duration, TweenFamily::Fluent, graphic);
  }

  // Any value through a getter and a setter, owned by `owner` (nullptr: no owner; then
  // the callbacks must not outlive what they capture).
  static Tween To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
  static Tween To(GameObject* owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float duration);
  static Tween To(GameObject* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                  float duration);
  static Tween To(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration);
  // Runs `fn` after `delay` seconds: a tween of nothing, owned by `owner` like any other.
  static Tween DelayedCall(GameObject* owner, float delay, std::function<void()> fn);

  // Kills the fluent tweens of an object itself: its transform tweens, scene tween
  // components, and the value tweens and delayed calls it owns. The colour tweens of its
  // graphics belong to those components: kill them with Kill(graphic). Completing puts
  // each tween on its end value and runs its OnComplete; an endless loop ends on the
  // turning point of the iteration it is in. Returns how many were killed.
  static int Kill(GameObject* target, bool complete = false);
  static int Kill(Transform* target, bool complete = false);
  static int Kill(Component* graphic, bool complete = false);
  static void Pause(GameObject* target);
  static void Play(GameObject* target);
  static int CountOf(const GameObject* target);
  static int CountOf(const Component* graphic);

  // Settings; call them right after creating the tween.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease e);
  // `loops` iterations in all (-1: endless); Yoyo runs every second iteration backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The given value is an offset from the start value. Call before From().
  Tween& SetRelative(bool relative = true);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& From();
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Control.
  Tween& Pause();
  Tween& Play();
  void Kill(bool complete = false);
  // Running or waiting out its delay, and not paused.
  bool IsPlaying() const;
  // Not yet ended nor killed.
  bool IsActive() const;

  // Used by the other front ends.
  static Tween Make(GameObject* owner, std::unique_ptr<TweenTrack> track, float duration,
                    TweenFamily family = TweenFamily::Fluent, const Component* component = nullptr);
  TweenState* state() const;

 private:
  uint32_t slot_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace engine
