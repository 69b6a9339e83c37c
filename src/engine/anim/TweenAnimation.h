// TweenAnimation: a tween prepared in the scene on its own object's transform, which game
// code plays and pauses (an enemy walking while its pin is in).
//
// The tween is made when the component starts (or at the first Play, Pause or Restart
// before that) and plays at once when autoPlay is set. Pausing and playing again resumes
// from where it stopped. Killing the object's tweens (Tween::Kill) ends it for good: Play
// then does nothing, and only Restart makes it again, from the place it first started.
#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

// What a scene tween changes: world position, local position, local scale, euler rotation.
enum class TweenKind { Move, LocalMove, Scale, Rotate };

template <>
struct EnumNames<TweenKind> {
  static std::vector<std::pair<std::string, int>> Get() {
    return {{"Move", 0}, {"LocalMove", 1}, {"Scale", 2}, {"Rotate", 3}};
  }
};

class TweenAnimation : public Component {
 public:
  using Kind = TweenKind;

  Kind kind = Kind::Move;
  Vector3 endValue;
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;  // endValue is an offset from where the object starts
  bool autoPlay = true;

  static void Reflect(Fields<TweenAnimation>& f) {
    f("kind", &TweenAnimation::kind);
    f("endValue", &TweenAnimation::endValue);
    f("duration", &TweenAnimation::duration);
    f("delay", &TweenAnimation::delay);
    f("ease", &TweenAnimation::ease);
    f("loops", &TweenAnimation::loops);
    f("loopType", &TweenAnimation::loopType);
    f("relative", &TweenAnimation::relative);
    f("autoPlay", &TweenAnimation::autoPlay);
  }

  void Start() override;
  void OnDestroy() override;

  void Play();
  void Pause();
  bool IsPlaying() const;
  // Puts the object back where the tween first started and plays it from the beginning.
  void Restart();

 private:
  void Create(bool play);
  Vector3 ReadValue() const;
  void WriteValue(Vector3 v) const;

  Transient<Tween> tween_;
  Transient<bool> made_;     // the tween was made once (it may have ended since)
  Transient<Vector3> home_;  // the value the tween first started from
};

}  // namespace engine
