// A trigger area in front of the fish: a boss that reaches it loses the level, whatever
// state the level is in. Other colliders pass.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class EnemyTrigger : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  // A boss with several colliders enters once per collider; the level fails once.
  engine::Transient<bool> failed_;
};
