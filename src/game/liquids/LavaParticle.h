// On each lava drop: lava that touches water neutralises it; both drops go a second later.
#pragma once

#include "engine/core/Component.h"

class LavaParticle : public engine::Component {
 public:
  // How long the two drops hiss before they go.
  static constexpr float kNeutraliseDelay = 1;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};
