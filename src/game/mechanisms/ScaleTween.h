// Pulses its object's size for ever. A button that cannot be pressed when the object
// starts stays still, even if it becomes pressable later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class ScaleTween : public engine::Component {
 public:
  float endScale = 1.2f;  // times unit size
  float duration = 1;     // seconds one way

  void Start() override;

  static void Reflect(engine::Fields<ScaleTween>& f);
};
