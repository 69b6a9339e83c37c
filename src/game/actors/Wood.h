// A wooden plank held in place: a stone landing on it makes it fall, and the stone breaks
// two seconds later.
#pragma once

#include "engine/core/Component.h"

class Wood : public engine::Component {
 public:
  static constexpr float kStoneBreakDelay = 2;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};
