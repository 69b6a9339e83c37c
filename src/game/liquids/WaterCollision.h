// On each water drop of a gas level: gas particles that hit the drop remove it, with a
// small puff where it was.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WaterCollision : public engine::Component {
 public:
  static constexpr engine::Color kFizzColor{0.86f, 1.0f, 0.8f, 0.75f};

  void OnParticleCollision(engine::GameObject* other) override;
};
