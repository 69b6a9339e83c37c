/*
 * Turns a set of named, loosely typed options into move, scale and value tweens. Hash keeps the
 * options under lower-cased keys, and Reader looks each one up, checks its kind and falls back
 * with a warning when the kind is wrong. Axes() and ValueTo() build a track from what Reader
 * returns, hand it to Tween::Make under TweenFamily::Hash, and let Configure() set delay, ease,
 * time scale, loops and completion. That family tag is what Stop() and CountOf() select by, so
 * fluent tweens on the same object are left alone.
 */
#include "engine/anim/HashTween.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::string Lower(const std::string& s) {
  std::string out = s;
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void WrongKind(const char* op, const std::string& key, const char* want) {
  Log::Warn(std::string("HashTween.") + op + ": \"" + key + "\" should be " + want + "; its default is used");
}

// Holds the hash by reference, so a Reader must not outlive the call whose arguments it reads. An
// absent key gives the default silently; only a present key of the wrong kind warns.
struct Reader {
  const char* op;
  const Hash& h;

  std::optional<float> Number(const char* key) const {
    const HashValue* v = h.Find(key);
    if (!v) return std::nullopt;
    if (v->kind() == HashValue::Kind::Number) return v->number();
    WrongKind(op, key, "a number");
    return std::nullopt;
  }
  bool Flag(const char* key, bool def) const {
    const HashValue* v = h.Find(key);
    if (!v) return def;
    if (v->kind() == HashValue::Kind::Bool) return v->flag();
    // Numbers work as flags too: 0 is false, anything else true.
    if (v->kind() == HashValue::Kind::Number) return v->number() != 0;
    WrongKind(op, key, "true or false");
    return def;
  }
  std::optional<Vector3> Vector(const char* key) const {
    const HashValue* v = h.Find(key);
    if (!v) return std::nullopt;
    if (v->kind() == HashValue::Kind::Vector) return v->vector();
    WrongKind(op, key, "a vector");
    return std::nullopt;
  }
  Ease EaseType() const {
    const HashValue* v = h.Find("easetype");
    Ease e = Ease::OutExpo;
    if (!v) return e;
    if (v->kind() == HashValue::Kind::EaseType) return v->ease();
    // ParseEase leaves `e` alone on an unknown name, and control then drops to the warning below.
    if (v->kind() == HashValue::Kind::Text && ParseEase(v->text(), &e)) return e;
    WrongKind(op, "easetype", "an ease name");
    return Ease::OutExpo;
  }
  HashLoop Loop() const {
    const HashValue* v = h.Find("looptype");
    if (!v) return HashLoop::None;
    if (v->kind() == HashValue::Kind::LoopType) return v->loop();
    // Text that matches none of the three names falls out of this block and is reported like a
    // wrong kind.
    if (v->kind() == HashValue::Kind::Text) {
      std::string s = Lower(v->text());
      if (s == "none") return HashLoop::None;
      if (s == "loop") return HashLoop::Loop;
      if (s == "pingpong") return HashLoop::PingPong;
    }
    WrongKind(op, "looptype", "\"none\", \"loop\" or \"pingPong\"");
    return HashLoop::None;
  }
  std::function<void()> Complete() const {
    const HashValue* v = h.Find("oncomplete");
    if (!v) return {};
    // HashValue files any callable that accepts a float as UpdateFn, so a lambda with a defaulted
    // float parameter is refused here even though it can be called without arguments.
    if (v->kind() == HashValue::Kind::CompleteFn) return v->complete();
    WrongKind(op, "oncomplete", "a function without arguments");
    return {};
  }
  std::function<void(float)> Update() const {
    const HashValue* v = h.Find("onupdate");
    if (!v) return {};
    if (v->kind() == HashValue::Kind::UpdateFn) return v->update();
    WrongKind(op, "onupdate", "a function taking the value");
    return {};
  }
  // The axes named: a whole vector under `vectorKey`, then "x", "y", "z" on top.
  void Axes(const char* vectorKey, std::optional<float> out[3]) const {
    // Single axes are read last so that they win: "position" (1, 2, 3) with "y" 9 gives (1, 9, 3).
    // An axis named by neither stays empty.
    if (auto v = Vector(vectorKey)) out[0] = v->x, out[1] = v->y, out[2] = v->z;
    if (auto x = Number("x")) out[0] = x;
    if (auto y = Number("y")) out[1] = y;
    if (auto z = Number("z")) out[2] = z;
  }
};

enum class Space3 { World, Local, Scale };

// Position or scale with some axes given; the rest keep the value they have.
class AxesTrack : public TweenTrack {
 public:
  AxesTrack(Transform* t, Space3 space, const std::optional<float> axes[3]) : t_(t), space_(space) {
    for (int i = 0; i < 3; ++i) axes_[i] = axes[i];
  }
  // An axis that was not given gets the same start and end. Write() sets all three axes, so such
  // an axis is held at the value read here for as long as the tween applies.
  void Begin(bool) override {
    start_ = Read();
    end_ = Compose(start_);
  }
  // The current value must be read before Write() replaces it, since it is the end the tween
  // returns to.
  void MakeFrom(bool) override {
    end_ = Read();
    start_ = Compose(end_);
    Write(start_);
  }
  void Apply(float k) override { Write(detail::Mix(start_, end_, k)); }

 private:
  Vector3 Compose(Vector3 base) const {
    if (axes_[0]) base.x = *axes_[0];
    if (axes_[1]) base.y = *axes_[1];
    if (axes_[2]) base.z = *axes_[2];
    return base;
  }
  Vector3 Read() const {
    switch (space_) {
      case Space3::World:
        return t_->position();
      case Space3::Local:
        return t_->localPosition();
      case Space3::Scale:
        break;
    }
    return t_->localScale();
  }
  void Write(Vector3 v) const {
    switch (space_) {
      case Space3::World:
        t_->setPosition(v);
        return;
      case Space3::Local:
        t_->setLocalPosition(v);
        return;
      case Space3::Scale:
        t_->setLocalScale(v);
        return;
    }
  }
  Transform* t_;  // lives as long as its object, which owns the tween
  Space3 space_;
  std::optional<float> axes_[3];
  Vector3 start_, end_;
};

// Both ends are fixed by the constructor, so there is nothing to read from the target and the
// relative flag has no effect.
class CountTrack : public TweenTrack {
 public:
  CountTrack(float from, float to, std::function<void(float)> fn) : from_(from), to_(to), fn_(std::move(fn)) {}
  void Begin(bool) override {}
  void MakeFrom(bool) override {}
  void Apply(float k) override {
    // The callback is empty when "onupdate" was absent or of the wrong kind; calling an empty
    // std::function would throw.
    if (fn_) fn_(detail::Mix(from_, to_, k));
  }

 private:
  float from_, to_;
  std::function<void(float)> fn_;
};

// The handle is passed by value, but its setters act on the shared tween state, so the caller's
// own copy sees the settings even if it ignores the result.
Tween Configure(Tween t, const Reader& r) {
  t.SetDelay(r.Number("delay").value_or(0)).SetEase(r.EaseType()).SetUnscaled(r.Flag("ignoretimescale", false));
  switch (r.Loop()) {
    case HashLoop::None:
      break;
    case HashLoop::Loop:
      t.SetLoops(-1, LoopType::Restart);
      break;
    case HashLoop::PingPong:
      t.SetLoops(-1, LoopType::Yoyo);
      break;
  }
  if (auto done = r.Complete()) t.OnComplete(std::move(done));
  return t;
}

Tween Axes(const char* op, GameObject* target, const Hash& args, bool scale, bool from) {
  if (!target) {
    Log::Warn(std::string("HashTween.") + op + ": no target");
    return {};
  }
  Reader r{op, args};
  std::optional<float> axes[3];
  r.Axes(scale ? "scale" : "position", axes);
  // "islocal" is looked up for moves only; scaling has just the local scale to work on.
  Space3 space = scale ? Space3::Scale : (r.Flag("islocal", false) ? Space3::Local : Space3::World);
  float time = std::max(0.0f, r.Number("time").value_or(1));
  Tween t = Tween::Make(target, std::make_unique<AxesTrack>(target->transform(), space, axes), time, TweenFamily::Hash);
  Configure(t, r);
  // Writes the start values to the target immediately, even when a delay was set above.
  if (from) t.From();
  return t;
}

}  // namespace

// Going through Set() lower-cases the keys and lets the later of two equal ones win: {"X", 1},
// {"x", 2} leaves 2.
Hash::Hash(std::initializer_list<std::pair<const std::string, HashValue>> items) {
  for (auto& [k, v] : items) Set(k, v);
}

Hash& Hash::Set(const std::string& key, HashValue value) {
  values_.insert_or_assign(Lower(key), std::move(value));
  return *this;
}

// The pointer refers into the map: it is valid while this Hash lives, and a later Set() on the
// same key changes the value it points to.
const HashValue* Hash::Find(const std::string& key) const {
  auto it = values_.find(Lower(key));
  return it == values_.end() ? nullptr : &it->second;
}

Tween HashTween::MoveTo(GameObject* target, const Hash& args) { return Axes("MoveTo", target, args, false, false); }
Tween HashTween::MoveFrom(GameObject* target, const Hash& args) { return Axes("MoveFrom", target, args, false, true); }
Tween HashTween::ScaleTo(GameObject* target, const Hash& args) { return Axes("ScaleTo", target, args, true, false); }
Tween HashTween::ScaleFrom(GameObject* target, const Hash& args) { return Axes("ScaleFrom", target, args, true, true); }

Tween HashTween::ValueTo(GameObject* target, const Hash& args) {
  if (!target) {
    Log::Warn("HashTween.ValueTo: no target");
    return {};
  }
  Reader r{"ValueTo", args};
  // Each missing end counts as 0, so "to" alone counts up or down from 0.
  float from = r.Number("from").value_or(0), to = r.Number("to").value_or(0);
  float time = std::max(0.0f, r.Number("time").value_or(1));
  Tween t = Tween::Make(target, std::make_unique<CountTrack>(from, to, r.Update()), time, TweenFamily::Hash);
  return Configure(t, r);
}

void HashTween::Stop(GameObject* target) { detail::Tweens().KillTarget(target, nullptr, false, TweenFamily::Hash); }

int HashTween::CountOf(const GameObject* target) {
  return detail::Tweens().CountOf(target, nullptr, TweenFamily::Hash);
}

}  // namespace engine
