// Slides its object sideways to a world x and back, for ever.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class PingPongMove : public engine::Component {
 public:
  float endVal = 0;    // world x of the far end
  float duration = 0;  // seconds for one way

  void Start() override;

  static void Reflect(engine::Fields<PingPongMove>& f);
};
