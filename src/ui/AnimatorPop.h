// The look of an animator-driven badge (a result star): while the animator on its object is
// off the badge is hidden; switching the animator on shows the image on the object and pops
// the badge in from nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AnimatorPop : public engine::Component {
 public:
  float time = 0.45f;  // seconds of the pop

  void Awake() override;
  void OnEnable() override;

  static void Reflect(engine::Fields<AnimatorPop>& f) { f("time", &AnimatorPop::time); }

 private:
  void Pop();
  void Hide();
};
