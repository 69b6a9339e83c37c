// The look of an animator-driven badge (a result star): whenever the animator on its object
// is switched on, the image on the object shows and pops in from nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AnimatorPop : public engine::Component {
 public:
  float time = 0.45f;  // seconds of the pop

  void Awake() override;

  static void Reflect(engine::Fields<AnimatorPop>& f) { f("time", &AnimatorPop::time); }

 private:
  void Pop();
};
