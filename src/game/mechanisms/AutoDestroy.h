// Removes its object a fixed time after it first runs (effects, splashes).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AutoDestroy : public engine::Component {
 public:
  float duration = 5;  // seconds

  void Start() override;

  static void Reflect(engine::Fields<AutoDestroy>& f);
};
