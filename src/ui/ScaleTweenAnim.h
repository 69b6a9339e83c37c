// Pops its object in from nothing each time it is switched on (or only the first time).
#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class ScaleTweenAnim : public engine::Component {
 public:
  float AnimTime = 0.5f;
  float AnimDelay = 0;
  engine::Vector3 DefaultScaleValue{1, 1, 1};  // the scale it rests at
  engine::Ease tweenType = engine::Ease::Spring;
  bool IsAnimOncePerSceneActive = false;  // pop in only the first time it is shown
  int Animcount = 0;                      // times it has popped in; lives with the component

  void OnEnable() override;

  static void Reflect(engine::Fields<ScaleTweenAnim>& f);
};
