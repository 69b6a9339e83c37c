// A floor button that a falling stone presses for good, letting a held body go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Rigidbody2D;
}

class TriggerButton : public engine::Component {
 public:
  engine::Sprite buttonPressed;
  // Kinematic in the scene until the button is pressed; dynamic from then on.
  engine::Ref<engine::Rigidbody2D> bodyToActive;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  static void Reflect(engine::Fields<TriggerButton>& f);
};
