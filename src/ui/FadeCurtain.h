// The whole-scene fade: an image over the level that an animator drives. Switching the
// animator on, or its trigger "in", clears the curtain; the trigger "out" draws it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class FadeCurtain : public engine::Component {
 public:
  float time = 0.6f;      // seconds per fade
  float outAlpha = 1.0f;  // how dark the drawn curtain gets

  void Awake() override;

  static void Reflect(engine::Fields<FadeCurtain>& f) {
    f("time", &FadeCurtain::time)("outAlpha", &FadeCurtain::outAlpha);
  }

 private:
  void FadeTo(float from, float to);
};
