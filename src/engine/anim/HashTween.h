// The hash-configured tween front end, over the same tween core as Tween.h.
//
//   HashTween::MoveFrom(go, {{"y", 1000}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
//   HashTween::ValueTo(go, {{"from", 0}, {"to", 99}, {"time", 2}, {"onupdate", [this](float v) { ... }}});
//   HashTween::Stop(go);
//
// Keys (case ignored): "x", "y", "z" and "position" (move) or "scale" (scale), "time"
// (seconds, default 1), "delay", "islocal" (move in local space; default false),
// "easetype" (a name such as "easeOutBack" or "spring", or an Ease; default
// "easeOutExpo"), "looptype" ("none", "loop", "pingPong"; the two loops run forever),
// "ignoretimescale", "from" and "to" (ValueTo), "onupdate" (ValueTo: called every frame
// with the running value), "oncomplete". An axis left out keeps its value. A key of the
// wrong kind logs a warning and keeps its default.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class HashLoop { None, Loop, PingPong };

template <>
struct EnumNames<HashLoop> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"none", 0}, {"loop", 1}, {"pingPong", 2}}; }
};

class HashValue {
 public:
  enum class Kind { Number, Bool, Text, Vector, EaseType, LoopType, UpdateFn, CompleteFn };

  template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
  HashValue(N n) : kind_(Kind::Number), number_(static_cast<float>(n)) {}  // NOLINT
  HashValue(bool b) : kind_(Kind::Bool), flag_(b) {}                       // NOLINT
  HashValue(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}       // NOLINT
  HashValue(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}     // NOLINT
  HashValue(Vector3 v) : kind_(Kind::Vector), vector_(v) {}                // NOLINT
  HashValue(Vector2 v) : kind_(Kind::Vector), vector_(v) {}                // NOLINT
  HashValue(Ease e) : kind_(Kind::EaseType), ease_(e) {}                   // NOLINT
  HashValue(HashLoop l) : kind_(Kind::LoopType), loop_(l) {}               // NOLINT
  template <class F, std::enable_if_t<std::is_invocable_v<F&, float> && !std::is_arithmetic_v<F>, int> = 0>
  HashValue(F f) : kind_(Kind::UpdateFn), update_(std::move(f)) {}  // NOLINT
  template <class F, std::enable_if_t<std::is_invocable_v<F&> && !std::is_invocable_v<F&, float>, int> = 0>
  HashValue(F f) : kind_(Kind::CompleteFn), complete_(std::move(f)) {}  // NOLINT

  Kind kind() const { return kind_; }
  float number() const { return number_; }
  bool flag() const { return flag_; }
  const std::string& text() const { return text_; }
  Vector3 vector() const { return vector_; }
  Ease ease() const { return ease_; }
  HashLoop loop() const { return loop_; }
  const std::function<void(float)>& update() const { return update_; }
  const std::function<void()>& complete() const { return complete_; }

 private:
  Kind kind_;
  float number_ = 0;
  bool flag_ = false;
  std::string text_;
  Vector3 vector_;
  Ease ease_ = Ease::Linear;
  HashLoop loop_ = HashLoop::None;
  std::function<void(float)> update_;
  std::function<void()> complete_;
};

class Hash {
 public:
  Hash() = default;
  Hash(std::initializer_list<std::pair<const std::string, HashValue>> items);  // NOLINT
  Hash& Set(const std::string& key, HashValue value);
  // The value under `key` (case ignored), or nullptr.
  const HashValue* Find(const std::string& key) const;
  bool Has(const std::string& key) const { return Find(key) != nullptr; }

 private:
  std::map<std::string, HashValue> values_;  // keys lower-cased
};

class HashTween {
 public:
  // Moves (or scales) the target to the given values.
  static Tween MoveTo(GameObject* target, const Hash& args);
  static Tween ScaleTo(GameObject* target, const Hash& args);
  // Puts the target on the given values at once and tweens it back to where it was.
  static Tween MoveFrom(GameObject* target, const Hash& args);
  static Tween ScaleFrom(GameObject* target, const Hash& args);
  // Counts from "from" to "to", handing each frame's value to "onupdate".
  static Tween ValueTo(GameObject* target, const Hash& args);
  // Removes every hash tween of the target, without completing them.
  static void Stop(GameObject* target);
  static int CountOf(const GameObject* target);
};

}  // namespace engine
