// A trigger area that swallows lava drops; everything else passes.
#pragma once

#include "engine/core/Component.h"

class LavaDestroyer : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
