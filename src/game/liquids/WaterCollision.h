// On each water drop of a gas level: gas particles that hit the drop remove it.
#pragma once

#include "engine/core/Component.h"

class WaterCollision : public engine::Component {
 public:
  void OnParticleCollision(engine::GameObject* other) override;
};
