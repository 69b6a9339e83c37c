// The tween core: every running tween, stepped once per frame at the tween stage.
//
// Game code talks to the front ends (Tween.h, HashTween.h); this header is what they
// share. A tween belongs to a target object and is dropped silently once that object is
// destroyed. Tweens run on scaled game time unless they ask for unscaled time.
//
// Stepping hands back the time a tween did not use: loop iterations are placed on one
// running clock, and a tween created by another's completion callback during the tween
// stage starts with the time the finished one left over, so chains stay on the beat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/CurrentInstance.h"

namespace engine {

class Component;
class GameObject;

enum class LoopType { Restart, Yoyo };

template <>
struct EnumNames<LoopType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Restart", 0}, {"Yoyo", 1}}; }
};

// Which front end made a tween; each front end's kill-by-target touches only its own.
enum class TweenFamily : uint8_t { Fluent, Hash };

// What a tween changes, and how.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value from the target; runs on the first step after the delay.
  virtual void Begin(bool relative) = 0;
  // Swaps the ends: the target jumps to the given value now and the tween runs back to
  // where it was.
  virtual void MakeFrom(bool relative) = 0;
  // Writes the value at progress k (0 start, 1 end; eased progress may overshoot).
  virtual void Apply(float k) = 0;
  // False once the thing tweened is gone (a component destroyed on a live object).
  virtual bool Alive() const { return true; }
  // Punches shape their own curve and take the raw progress.
  virtual bool UsesEase() const { return true; }
};

struct TweenState {
  uint64_t serial = 0;
  uint32_t slot = 0;
  TweenFamily family = TweenFamily::Fluent;
  bool hasOwner = false;
  const GameObject* ownerRaw = nullptr;  // for kill-by-target scans; valid while `owner` is
  // The component tweened (a graphic's colour), or nullptr for the object's own tweens.
  const Component* component = nullptr;
  std::weak_ptr<GameObject> owner;
  std::unique_ptr<TweenTrack> track;  // empty: a delayed call
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  double duration = 0;
  double delay = 0;
  double time = 0;    // seconds run since creation, delay included
  double budget = 1;  // share of this frame's time the next step may use
  int loops = 1;      // iterations in all; -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool paused = false;
  bool started = false;  // start value read (or set by From)
  bool relative = false;
  bool finishing = false;  // on its end value, callbacks running
  bool dead = false;
};

class TweenManager : public CurrentInstance<TweenManager> {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The tween stage: steps every tween by the frame's scaled or unscaled time.
  void Update(float dt, float unscaledDt);

  // Adds a tween for `owner` (nullptr: no owner, it runs until it ends or is killed), on
  // one of its components or (nullptr) on the object itself. The state stays at this
  // address until the tween is gone.
  TweenState& Add(GameObject* owner, std::unique_ptr<TweenTrack> track, float duration, TweenFamily family,
                  const Component* component = nullptr);
  // The live tween behind a handle, or nullptr when it has ended or was killed.
  TweenState* Find(uint32_t slot, uint64_t serial);

  // Ends a tween; completing puts it on its end value and runs its callbacks first.
  void Kill(TweenState& t, bool complete);
  // Ends every tween of `family` on object `owner` itself, or on its `component`.
  // Returns how many.
  int KillTarget(const GameObject* owner, const Component* component, bool complete, TweenFamily family);
  void SetPausedTarget(const GameObject* owner, const Component* component, bool paused, TweenFamily family);
  int CountOf(const GameObject* owner, const Component* component, TweenFamily family) const;
  size_t activeCount() const;

 private:
  // Runs `t` for `dt` seconds of its own clock; `frame` is that clock's whole frame.
  void Advance(TweenState& t, double dt, double frame);
  void Finish(TweenState& t, double leftover, double frame);
  void ApplyAt(TweenState& t, float progress);
  bool EndsBackward(const TweenState& t) const;
  bool OwnerAlive(const TweenState& t) const;
  static bool Matches(const TweenState& t, const GameObject* owner, const Component* component, TweenFamily family) {
    return !t.dead && t.ownerRaw == owner && t.component == component && t.family == family && !t.owner.expired();
  }
  void Compact();

  struct Slot {
    uint64_t serial = 0;
    TweenState* state = nullptr;
  };
  std::vector<std::unique_ptr<TweenState>> tweens_;  // in creation order
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  bool updating_ = false;
  // While a callback of a finished tween runs in the tween stage: the share of the frame
  // it left over, handed to tweens the callback creates.
  double carry_ = 0;
  size_t deadCount_ = 0;
};

namespace detail {
// The running engine's tween manager.
TweenManager& Tweens();
}  // namespace detail

}  // namespace engine
